#pragma once
// The player's place in the race: one more than the rivals nearer to the finish line (straight
// distance) or already finished. Recomputed every frame from the load of a track until the player
// passes the finish gate or the level completes, then frozen. Lives in the main scene.
#include "contracts/race/i_leader_controller.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

namespace engine {
class Transform;
}

class ILevelController;
class IPlayer;
class ISceneManager;
class ITrackSphere;
class IWayPathLoaderMover;

class LeaderController : public engine::Behaviour, public ILeaderController {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Event<LeaderPositionArgs>& ChangeLeaderPosition() override {
        return changeLeaderPosition;
    }
    int CurrentPosition() const override { return currentPosition; }

    // The place now: 1 + the rivals ahead of the ride sphere.
    int ComputePlace() const;

private:
    void FindTrack();
    void ListenToPlayer(IPlayer* value);
    void LevelController_LevelComplete(void* sender, const LevelArgs& e);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void SceneManager_SceneUnloadBegin(void* sender, const SceneLoadArgs& e);
    void Player_FinishGateReached(void* sender);

    int currentPosition = 1;
    bool isSendedAfterStart = false;
    bool isSceneLoaded = false;
    bool isLevelComplete = false;
    bool isPlayerReachedFinish = false;
    engine::Ref<engine::Transform> finishTransform;
    engine::Event<LeaderPositionArgs> changeLeaderPosition;

    engine::Ref<ITrackSphere> trackSphere;
    engine::Ref<IWayPathLoaderMover> pathMover;
    engine::Ref<ILevelController> levelController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IPlayer> player;
    engine::Subscriptions subscriptions;
    engine::Subscriptions playerSubscriptions;
};

}  // namespace fw
