#pragma once
// The fail screen of a bonus track: a crash offers a revive for a rewarded advert (the track is
// reloaded and the ride goes on from the crash) or giving the bonus track up, which pays the
// reward ridden so far, counts the bonus track as done and loads the next ordinary level.
#include "contracts/screens/i_bonus_screens.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/ecs/task_sequence.h"
#include "platform/event.h"
#include "screens/bonus_results/bonus_fail_view.h"
#include "screens/framework/screen_controller.h"

#include <string>

namespace fw {

class IKXAdsManager;

class BonusFailController : public ScreenController<BonusFailController, BonusFailView>,
                            public IBonusFailController {
public:
    static constexpr const char* kViewPath = "LoomUI/BonusFailView/BonusFailView";
    // Seconds: the continue button's wait and the payout's steps.
    static constexpr float kContinueDelay = 2.5f;
    static constexpr float kCoinStepDelay = 0.75f;
    static constexpr int kFlyingCoins = 40;

    BonusFailController();

    void AddedToEngine(ecs::Engine& aEngine) override;
    void Update(float deltaTime) override;

    IBonusFailController& SetTrack(int bonusTrack) override;
    // A ready caption, written to the track label unchanged.
    IBonusFailController& SetTrack(const std::string& caption) override;
    IBonusFailController& SetDistance(int metres) override;
    IBonusFailController& SetReward(int coins) override;
    void Show() override { ShowView(); }
    void Hide() override { HideView(); }
    void ShowView() override;
    void HideView() override;
    // Gives the bonus track up: the lobby, the counter told, the level complete, the next level.
    void SkipLevel();
    engine::Event<>& ShowBegin() { return showBegin; }

    void SetLevelController(ILevelController* value) override { levelController = value; }
    void SetBonusTrackCounter(IBonusTrackCounter* value) override { bonusTrackCounter = value; }
    void SetSceneManager(ISceneManager* value) override { sceneManager = value; }
    void SetWallet(IWallet* value) override { wallet = value; }
    void SetPlayController(IPlayController* value) override { playController = value; }
    void SetFinishPlateContainer(IFinishPlateContainer* value) override {
        finishPlateContainer = value;
    }
    // The ads manager (found in the scene while unset).
    void SetAdsManager(IKXAdsManager* value) { adsManager = value; }

protected:
    void AttachHandlers() override;
    void DetachHandlers() override;

private:
    IKXAdsManager* Ads();
    void ReviveHandler();
    void ContinueHandler();
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& args);

    ILevelController* levelController = nullptr;
    IBonusTrackCounter* bonusTrackCounter = nullptr;
    ISceneManager* sceneManager = nullptr;
    IWallet* wallet = nullptr;
    IPlayController* playController = nullptr;
    IFinishPlateContainer* finishPlateContainer = nullptr;
    IKXAdsManager* adsManager = nullptr;
    engine::Connection sceneLoaded;
    ecs::TaskSequence tm;
    engine::Event<> showBegin;
    int rememberedReward = 0;
};

}  // namespace fw
