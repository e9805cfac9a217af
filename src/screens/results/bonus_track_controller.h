#pragma once
// The bonus-track progress screen's controller, shown after every win: Show runs the BonusTrack
// test (its variants open this screen or skip it); the screen fills the bar from the progress at
// the start of the track to the progress now and then offers the bonus track (when full), the
// advert that fills it, or going on. Leaving loads the next track behind the loading cover and
// asks for the lobby; the next track ever requested once per showing.
#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/ecs/task_sequence.h"
#include "platform/object.h"
#include "screens/framework/screen_controller.h"
#include "screens/results/bonus_track_view.h"

#include <functional>
#include <memory>

namespace fw {

class BonusTrackController : public ScreenController<BonusTrackController, BonusTrackView>,
                             public IBonusTrackController {
public:
    static constexpr const char* kViewPath = "LoomUI/BonusTrackView/BonusTrackView";
    static constexpr float kSecondFillDelay = 0.1f;  // s
    static constexpr float kContinueDelay = 2.5f;    // s after the second fill began
    static constexpr float kFullBarHold = 1.0f;      // s
    static constexpr float kProgressEpsilon = 0.00001f;

    void AddedToEngine(ecs::Engine& aEngine) override;
    void Update(float deltaTime) override;

    void Show() override;
    void ShowView() override;
    void Hide() override { HideView(); }
    void HideView() override;
    void RequestNextLevel() override;

    void SetLevelController(ILevelController* value) override { levelController = value; }
    void SetBonusTrackCounter(IBonusTrackCounter* value) override { bonusTrackCounter = value; }
    void SetSceneManager(ISceneManager* value) override { sceneManager = value; }

    BonusTrackController& SetProgress(float value);
    BonusTrackController& SetTotal(float value);
    BonusTrackController& FillProgress(float value, std::function<void()> callback);
    BonusTrackController& OnContinue(std::function<void()> callback);
    BonusTrackController& OnPlay(std::function<void()> callback);
    BonusTrackController& OnAdd(std::function<void()> callback);
    bool IsNextLevelRequested() const { return nextLevelRequested; }

private:
    void PlayHandler();
    void AddHandler();
    void LoadNextLevel();
    float CounterProgress() const;

    engine::Ref<ILevelController> levelController;
    engine::Ref<IBonusTrackCounter> bonusTrackCounter;
    engine::Ref<ISceneManager> sceneManager;
    std::unique_ptr<ecs::TaskSequence> tm;
    std::unique_ptr<ecs::TaskSequence> loadTm;
    bool shown = false;
    bool nextLevelRequested = false;
};

}  // namespace fw
