#pragma once
// Pays the finish into the wallet: the first finish plate the ride sphere touches on a track pays
// its amount (every plate touched, each once, when IsOnlyFirst is off), and a finished bonus
// track pays the distance reward. Lives in the main scene and renews its plates at every load.
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/ride/finish_args.h"
#include "contracts/ride/player_collision_args.h"
#include "contracts/shell/scene_load_args.h"
#include "contracts/shell/wallet_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <map>

namespace fw {

namespace physics {
class Rigidbody;
}

class IBonusBonusTrackRewardCounter;
class IFinishPlate;
class ILevelController;
class IPlayer;
class ISceneManager;
class IWallet;

class FinishCoinsSystem : public engine::Behaviour, public IFinishCoinsSystem {
public:
    // Only the first plate touched in a ride pays.
    bool IsOnlyFirst = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    engine::Event<FinishCoinsSystemArgs>& AmountChange() override { return amountChange; }
    engine::Event<FinishCoinsLoadedArgs>& AmountLoad() override { return amountLoad; }
    engine::Event<FinishCoinsSystemArgs>& AmountCurrentLevelChange() override {
        return amountCurrentLevelChange;
    }
    engine::Event<FinishCoinsClaimArgs>& ClaimPlate() override { return claimPlate; }
    engine::Event<FinishCoinsSystemReadyArgs>& Ready() override { return ready; }
    int Amount() const override { return amount; }
    int AmountCurrentLevel() const override { return amountCurrentLevel; }

private:
    // Moves the rider subscriptions to this rider (null: to none).
    void ListenToPlayer(IPlayer* value);
    void CollectPlates();
    void GetBonusByPlate(IFinishPlate& plate);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void Player_ContactWithFinishPlate(void* sender, const PlayerCollisionArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);
    void Wallet_ChangeAmount(void* sender, const WalletArgs& e);

    engine::Event<FinishCoinsSystemArgs> amountChange;
    engine::Event<FinishCoinsLoadedArgs> amountLoad;
    engine::Event<FinishCoinsSystemArgs> amountCurrentLevelChange;
    engine::Event<FinishCoinsClaimArgs> claimPlate;
    engine::Event<FinishCoinsSystemReadyArgs> ready;

    int amount = 0;
    int amountCurrentLevel = 0;
    bool isFirstTaked = false;
    std::map<const physics::Rigidbody*, engine::Ref<IFinishPlate>> finishPlatesAmount;

    engine::Ref<IBonusBonusTrackRewardCounter> rewardCounter;
    engine::Ref<IWallet> wallet;
    engine::Ref<ILevelController> levelController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IPlayer> player;
    engine::Subscriptions subscriptions;
    engine::Subscriptions playerSubscriptions;
};

}  // namespace fw
