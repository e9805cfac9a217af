#pragma once
// Counts the coins the rider picks up on the tracks; the count is stored when a level completes
// or fails, so a ride abandoned half-way keeps nothing it picked up.
#include "contracts/finish/i_coin_system.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/level_fail_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <vector>

namespace fw {

class ICoin;
class ILevelController;

class CoinSystem : public engine::Behaviour, public ICoinSystem {
public:
    static constexpr const char* keyCoinsCount = "CoinsCount";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int Count() const override { return count; }
    engine::Event<CoinClaimArgs>& Claim() override { return claim; }

private:
    void Save();
    void Coin_Claim(void* sender);
    void LevelController_LevelComplete(void* sender, const LevelArgs& e);
    void LevelController_LevelFail(void* sender, const LevelFailArgs& e);

    int count = 0;
    engine::Event<CoinClaimArgs> claim;
    std::vector<engine::Ref<ICoin>> coins;
    engine::Ref<ILevelController> levelController;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
