#pragma once
#include "contracts/game/prefab_names.h"
#include "contracts/ride/finish_args.h"
#include "contracts/ride/player_die_args.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/subscriptions.h"
#include "ride/camera/camera_state.h"

#include <string>

namespace fw {

namespace engine {
class Transform;
}  // namespace engine

class IBicycle;
class IPlayer;
class IPlayController;
class IPlayerSystem;
class ISceneManager;

// The track's chase camera: circles the waiting rider before the start, rides rigidly behind the
// front of the bicycle (turning with its heading and swinging with the steering), circles the
// rider above the finish ramp while confetti falls, and after a crash jumps ahead and looks back
// at the falling body.
class CameraSimplyFollower : public engine::Behaviour {
public:
    // After the rider is placed (Update) and the rig is posed (late pass, orders ~100-110).
    static constexpr int kExecutionOrder = 1000;

    // Finish orbit: radius behind and height above the front wheel, approach speed, turns per
    // second and the wait before it starts.
    static constexpr float kFinishOrbitDistance = 2.5f;  // metres
    static constexpr float kFinishOrbitHeight = 1.25f;   // metres
    static constexpr float kFinishApproachSpeed = 2.5f;  // m/s
    static constexpr float kFinishOrbitTurnsPerSecond = 0.13f;
    static constexpr float kFinishOrbitDelay = 1.0f;  // s
    // How far the camera jumps ahead along the fatal velocity, and how far below the body it
    // then looks.
    static constexpr float kDieJumpDistance = 3.0f;  // metres
    static constexpr float kDiePitchAngle = 30.0f;   // degrees

    // The ride sphere's and the rear sphere's objects; found by type when the scene leaves them
    // empty.
    engine::Ref<engine::Transform> FrontWheelSphereTransform;
    engine::Ref<engine::Transform> RearWheelSphereTransform;
    // The rider; found by type when not set.
    engine::Ref<IPlayer> player;
    // The rig whose steering swings the camera; when not set, the rider's current bicycle is
    // read every frame, so a change of bicycle is followed.
    engine::Ref<IBicycle> bicycle;
    // Template of the confetti spawned above the finish; empty spawns none.
    std::string finishConfettiFX = kConfettiPrefab;

    // The tutorial view circles the rider.
    float tutorialAngle = 140.0f;              // degrees about the rider's up, grows as it turns
    float tutorialRotationSpeed = 30.0f;       // degrees per second
    float tutorialCameraDistance = 2.6f;       // metres from the rider's centre
    float tutorialCameraAngle = 20.0f;         // degrees above the rider's forward axis
    float tutorialCameraPitchedAngle = 20.0f;  // degrees the view looks down

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    CameraState State() const { return state; }
    bool IsFollowedOn() const { return isFollowedOn; }
    bool IsFinishAnimationStarted() const { return isFinishAnimationStarted; }
    bool IsFinishAnimationFinished() const { return isFinishAnimationFinished; }
    engine::Vector3 CameraRelativePositionAtStart() const { return cameraRelativePositionAtStart; }

    // The rig read this frame: the set one, else the rider's current bicycle.
    IBicycle* CurrentBicycle() const;

private:
    void TakeReferencePose();
    void UpdateTutorial();
    void UpdatePlaying();
    void UpdateDie();
    engine::Routine FinishAnimation();
    void SpawnFinishConfetti(engine::Vector3 position);
    static CameraState StateAfterLoad();

    void Player_Die(void* sender, const PlayerDieArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);
    void Player_ReachVelocityHigh(void* sender);
    void Player_ReachVelocityLow(void* sender);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void SceneManager_SceneUnloadComplete(void* sender, const SceneLoadArgs& e);
    void PlayerSystem_RestoreComplete(void* sender);

    CameraState state = CameraState::Tutorial;
    engine::Vector3 cameraRelativePositionAtStart{0.0f};
    engine::Quaternion rotationAtStart{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion playerRotationAtStart{1.0f, 0.0f, 0.0f, 0.0f};
    bool isFollowedOn = false;
    bool isFinishAnimationStarted = false;
    bool isFinishAnimationFinished = false;

    engine::Ref<IPlayController> playController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IPlayerSystem> playerSystem;
    // The events listened to while enabled; the rider's stay on the rider found then, even if
    // the field is reassigned meanwhile.
    engine::Subscriptions subscriptions;
};

}  // namespace fw
