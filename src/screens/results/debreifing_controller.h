#pragma once
// The win screen's controller: shows the track's result with the reward counted so far, offers
// the multiplied claim through a rewarded advert while the multiplier falls, and pays out: the
// reward number rolls (up by the claimed factor, then down to 0) while coins fly to the coin bar
// and the in-game coin number rolls up; then the bonus-track progress screen follows. A claim
// pays (factor − 1) × the track's plate coins on top of the plate coins already in the wallet.
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/shell/i_wallet.h"
#include "platform/ecs/task_sequence.h"
#include "platform/object.h"
#include "screens/framework/screen_controller.h"
#include "screens/results/debreifing_view.h"

#include <functional>
#include <memory>

namespace fw {

class DebreifingController : public ScreenController<DebreifingController, DebreifingView>,
                             public IDebreifingController {
public:
    static constexpr const char* kViewPath = "LoomUI/DebreifingView/DebreifingView";
    // Seconds: no-thanks offer after the show, the claim's pause before the payout, the payout's
    // steps, the wait before the progress screen.
    static constexpr float kNoThanksDelay = 2.5f;
    static constexpr float kClaimDelay = 0.1f;
    static constexpr float kRewardHold = 1.5f;
    static constexpr float kCoinStep = 0.75f;
    static constexpr float kNextLevelDelay = 1.0f;
    static constexpr int kCoinsPerReward = 40;

    void AddedToEngine(ecs::Engine& aEngine) override;
    void Update(float deltaTime) override;

    IDebreifingController& SetTrack(int track) override;
    IDebreifingController& SetPlace(int place) override;
    IDebreifingController& SetKnocks(int knocks) override;
    IDebreifingController& SetReward(int coins) override;
    void Show() override { ShowView(); }
    void Hide() override { HideView(); }
    engine::Event<>& Load() override { return load; }
    void SetWallet(IWallet* value) override { wallet = value; }
    void SetFinishCoinsSystem(IFinishCoinsSystem* value) override { finishCoinsSystem = value; }

    void ShowView() override;
    void HideView() override;
    void ShowNoThanksButton(bool visible);
    // Runs the payout with the claimed factor.
    void ShowCoinAnimation(std::function<void()> onComplete);
    static int GetAmountOfCoinsByReward(int reward) { return reward != 0 ? kCoinsPerReward : 0; }
    float ClaimedFactor() const { return aFactorUserClaim; }

private:
    void View_Claim(float factor);
    void View_NoThanks();
    void RunCoinAnimation(int factor, std::function<void()> onComplete);
    void SpawnCoins(int reward);
    void AddToCoinBar(int reward);
    void NextLevel();
    ecs::TaskSequence& NewSequence();

    engine::Ref<IWallet> wallet;
    engine::Ref<IFinishCoinsSystem> finishCoinsSystem;
    float aFactorUserClaim = 1.0f;
    std::unique_ptr<ecs::TaskSequence> tm;
    std::unique_ptr<ecs::TaskSequence> nextLevel;
    engine::Event<> load;
    bool shown = false;
};

}  // namespace fw
