#pragma once
// The picked-up coin count on screen. Its holder stays hidden; only the text follows the count.
#include "contracts/finish/i_coin_system.h"
#include "contracts/shell/level_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

namespace ui {
class Label;
}

class IPlayController;

class CoinUI : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<ui::Label> CoinText;
    engine::Ref<engine::GameObject> CointCounterUI;

    void OnEnable() override;
    void OnDisable() override;

private:
    void CoinSystem_Claim(void* sender, const CoinClaimArgs& e);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);

    engine::Ref<ICoinSystem> coinSystem;
    engine::Ref<IPlayController> playController;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
