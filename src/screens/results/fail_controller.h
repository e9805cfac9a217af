#pragma once
// The fail screen's controller: offers a revive through a rewarded advert (the track reloads,
// the rivals keep their progress and the ride goes on from the crash, without the lobby) and,
// after a moment, a restart of the track from the lobby. An advert not watched to its end
// restarts the track.
#include "contracts/finish/i_finish_plate_container.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/ecs/task_sequence.h"
#include "platform/event.h"
#include "platform/object.h"
#include "screens/framework/screen_controller.h"
#include "screens/results/fail_view.h"

#include <memory>

namespace fw {

class SceneLoadArgs;

class FailController : public ScreenController<FailController, FailView>, public IFailController {
public:
    static constexpr const char* kViewPath = "LoomUI/FailView/FailView";
    // Seconds before the restart is offered.
    static constexpr float kRestartDelay = 2.5f;

    void AddedToEngine(ecs::Engine& aEngine) override;
    void Update(float deltaTime) override;

    IFailController& SetTrack(int track) override;
    void Show() override { ShowView(); }
    void Hide() override { HideView(); }
    void RestartLevel() override;

    void SetLevelController(ILevelController* value) override { levelController = value; }
    void SetSceneManager(ISceneManager* value) override { sceneManager = value; }
    void SetPlayController(IPlayController* value) override { playController = value; }
    void SetFinishPlateContainer(IFinishPlateContainer* value) override {
        finishPlateContainer = value;
    }

    void ShowView() override;
    void HideView() override;
    bool IsReviveRequested() const { return reviveRequested; }

private:
    void View_Restart();
    void View_Revive();
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void ShowInGameAfterRevive();

    engine::Ref<ILevelController> levelController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IPlayController> playController;
    engine::Ref<IFinishPlateContainer> finishPlateContainer;
    bool reviveRequested = false;
    bool shown = false;
    std::unique_ptr<ecs::TaskSequence> tm;
    engine::ScopedConnection sceneLoaded;
};

}  // namespace fw
