#pragma once
// The win screen of a bonus track, shown three seconds after the finish: it pays the plate coins
// of the track and the distance reward, offers to multiply them for a rewarded advert, flies the
// coins to the coin bar, marks the level complete and opens the bonus-track progress screen.
#include "contracts/finish/claim_factor_args.h"
#include "contracts/screens/i_bonus_screens.h"
#include "platform/ecs/task_sequence.h"
#include "platform/event.h"
#include "screens/bonus_results/bonus_debreifing_view.h"
#include "screens/framework/screen_controller.h"

#include <functional>

namespace fw {

class IKXAdsManager;

class BonusDebreifingController
    : public ScreenController<BonusDebreifingController, BonusDebreifingView>,
      public IBonusDebreifingController {
public:
    static constexpr const char* kViewPath = "LoomUI/BonusDebriefingView/BonusDebriefingView";
    // Seconds: the no-thanks button's wait, the advert's settling, the payout's steps.
    static constexpr float kNoThanksDelay = 2.5f;
    static constexpr float kAfterAdvertDelay = 0.1f;
    static constexpr float kShowMultipliedDelay = 1.5f;
    static constexpr float kCoinStepDelay = 0.75f;
    static constexpr int kFlyingCoins = 40;

    BonusDebreifingController();

    void AddedToEngine(ecs::Engine& aEngine) override;
    void Update(float deltaTime) override;

    void Show() override { ShowView(); }
    void Hide() override { HideView(); }
    engine::Event<>& Load() override { return load; }
    engine::Event<ClaimFactorArgs>& ClaimReward() { return claimReward; }

    BonusDebreifingController& SetTrack(int track) override;
    // Metres.
    BonusDebreifingController& SetDistance(int metres) override;
    BonusDebreifingController& SetReward(int coins) override;
    // The payout: the reward multiplied (factor above 1), shown, then flown to the coin bar.
    void RunCoinAnimation(float factor, std::function<void()> onComplete);
    static int GetAmountOfCoinsByReward(int reward) { return reward != 0 ? kFlyingCoins : 0; }

    void SetBonusBonusTrackRewardCounter(IBonusBonusTrackRewardCounter* value) override {
        bonusBonusTrackRewardCounter = value;
    }
    void SetFinishCoinsSystem(IFinishCoinsSystem* value) override { finishCoinsSystem = value; }
    void SetLevelController(ILevelController* value) override { levelController = value; }
    void SetWallet(IWallet* value) override { wallet = value; }
    // The ads manager (found in the scene while unset).
    void SetAdsManager(IKXAdsManager* value) { adsManager = value; }

    bool IsRunning() const { return !tm.IsDone(); }

protected:
    void AttachHandlers() override;
    void DetachHandlers() override;
    void FillView() override;

public:
    void ShowView() override;
    void HideView() override;

private:
    // The plate coins of the track and the distance reward, as paid.
    int BaseReward() const;
    IKXAdsManager* Ads();
    void ClaimHandler(float factor);
    void NoThanksHandler();
    void SpawnCoins(int reward);
    void AddToCoinBar(int reward);
    void OpenProgressWindow();

    IBonusBonusTrackRewardCounter* bonusBonusTrackRewardCounter = nullptr;
    IFinishCoinsSystem* finishCoinsSystem = nullptr;
    ILevelController* levelController = nullptr;
    IWallet* wallet = nullptr;
    IKXAdsManager* adsManager = nullptr;
    ecs::TaskSequence tm;
    engine::Event<> load;
    engine::Event<ClaimFactorArgs> claimReward;
    engine::Connection shownConnection;
    int rememberedReward = 0;
};

}  // namespace fw
