#pragma once
#include "contracts/game/cycle_id.h"
#include "contracts/race/i_leader_controller.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/ride/trigger_with_enemy_args.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/subscriptions.h"

#include <vector>

namespace fw {

class BicycleProviderArgs;
class IBicyclesDictionary;
class IPlayController;
class IPlayerSystem;
class ISceneManager;

// The root of the player's rider rig: keeps the rider on the ride sphere, decides death and
// finish, grants invulnerability after a revive and republishes the ride sphere's events.
class Player : public engine::Behaviour, public IPlayer {
public:
    float velocityHighMagnitude = 10.0f;  // m/s, from this speed on the ride counts as fast
    float invulTime = 5.0f;               // s of invulnerability after a revive
    // How long (s) a finished ride rolls on before the braking starts.
    static constexpr float kFinishStopDelay = 0.7f;
    static constexpr const char* kMissingBicycleError =
        "У плеера нет объекта велосипеда с типом: {0}";

    // The rig shown when the scene starts; when left empty, the first active rig of bicycles.
    engine::Ref<IBicycle> bicycle;
    // Every bicycle rig below the rider, one per type, active or not; when left empty the rider
    // collects the rigs below it at creation.
    std::vector<engine::Ref<IBicycle>> bicycles;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    engine::GameObject* RootObject() override { return gameObject(); }

    engine::Event<PlayerDieArgs>& Die() override { return die; }
    engine::Event<FinishArgs>& Finish() override { return finish; }
    engine::Event<PlayerInvulArgs>& InvulStatusChange() override { return invulStatusChange; }
    engine::Event<>& ReachVelocityHigh() override { return reachVelocityHigh; }
    engine::Event<>& ReachVelocityLow() override { return reachVelocityLow; }
    engine::Event<>& Shake() override { return shake; }
    engine::Event<>& Stopped() override { return stopped; }
    engine::Event<>& RampEnter() override { return rampEnter; }
    engine::Event<>& FinishGateReached() override { return finishGateReached; }
    engine::Event<VelocityChangeArgs>& ChangeVelocity() override { return changeVelocity; }
    engine::Event<PlayerCollisionArgs>& ContactWithFinishPlate() override {
        return contactWithFinishPlate;
    }
    engine::Event<PlayerGroundArgs>& GroundStatusChange() override { return groundStatusChange; }

    IBicycle* CurrentBicycle() const override { return playerBicycle.Get(); }
    engine::Vector3 Center() const override;
    engine::Vector3 FrontWheelPosition() const override;
    engine::Vector3 Forward() const override;
    engine::Vector3 Velocity() const override;
    engine::Vector3 VelocityLastFrame() const override;
    bool IsGrounded() const override;
    bool IsInvul() const override { return isInvul; }
    void SetIsInvul(bool value);
    engine::Transform* Character() const override;
    engine::Transform* CharacterDeformationRoot() const override;

    // Hides the current rig and shows the first rig of the type, moving the rider's bicycle
    // subscriptions with it; what a new selection of the bicycle calls. A type without a rig is
    // logged and leaves the current one as it is.
    void ChangeBicycle(CycleId bicycleType);

    // The set-up after the rig was put back to its start pose; the restore system calls it
    // with the revive flag, which makes the new life start invulnerable.
    void Reset(bool isResurrectionRequired);

    bool IsAlive() const { return isAlive; }
    bool IsFinished() const { return isFinished; }
    bool IsStopped() const { return isStopped; }

private:
    // Takes the rigs below the rider and the current one, once there are any.
    void EnsureBicycles();
    void SubscribeBicycle(IBicycle* rig);
    void UnsubscribeBicycle();
    void HandleDangerContact();
    engine::Routine InvulRoutine();
    engine::Routine FinishStopRoutine();

    void PlayerSphere_ContactWithDanger(void* sender);
    void PlayerSphere_Finish(void* sender, const FinishArgs& e);
    void PlayerSphere_Stopped(void* sender);
    void PlayerSphere_GroundStatusChange(void* sender, const PlayerGroundArgs& e);
    void PlayerSphere_RampEnter(void* sender);
    void PlayerSphere_Shake(void* sender);
    void PlayerSphere_ContactWithFinishPlate(void* sender, const PlayerCollisionArgs& e);
    void PlayerSphere_ChangeVelocity(void* sender, const VelocityChangeArgs& e);
    void PlayerSphere_FinishGateReached(void* sender);
    void PlayerSphere_ChangeActiveStatus(void* sender, const PlayerSphereStatusArgs& e);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void SceneManager_SceneUnloadBegin(void* sender, const SceneLoadArgs& e);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void PlayerSystem_RestoreComplete(void* sender);
    void Bicycle_ContactWithEnemy(void* sender, const TriggerWithEnemyArgs& e);
    void Bicycle_ContactWithDanger(void* sender);
    void BicyclesDictionary_SelectBicycle(void* sender, const BicycleProviderArgs& e);
    void LeaderController_ChangeLeaderPosition(void* sender, const LeaderPositionArgs& e);

    engine::Vector3 vectorToPlayerSphereAtStart{0.0f};
    engine::Quaternion playerRotationAtStart{1.0f, 0.0f, 0.0f, 0.0f};
    bool isVelocityHigh = false;
    bool isInvul = false;
    engine::RoutineHandle invulCoroutine;
    bool isAlive = true;
    bool isFinished = false;
    bool isStopped = false;
    bool isSceneReady = false;
    bool isPlayerSphereActive = false;
    // Between OnEnable and OnDisable: the rider listens to its current bicycle.
    bool isEnabled = false;

    engine::Event<PlayerDieArgs> die;
    engine::Event<FinishArgs> finish;
    engine::Event<PlayerInvulArgs> invulStatusChange;
    engine::Event<> reachVelocityHigh;
    engine::Event<> reachVelocityLow;
    engine::Event<> shake;
    engine::Event<> stopped;
    engine::Event<> rampEnter;
    engine::Event<> finishGateReached;
    engine::Event<VelocityChangeArgs> changeVelocity;
    engine::Event<PlayerCollisionArgs> contactWithFinishPlate;
    engine::Event<PlayerGroundArgs> groundStatusChange;

    engine::Ref<IBicycle> playerBicycle;
    engine::Ref<ITrackSphere> playerSphere;
    engine::Ref<IPlayerSystem> playerSystem;
    engine::Ref<IPlayController> playController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
    // Between OnEnable and OnDisable: the sphere, play, scene and restore events.
    engine::Subscriptions subscriptions;
    // The contacts of the current rig, renewed whenever the rig changes while enabled.
    engine::Subscriptions bicycleSubscriptions;
};

}  // namespace fw
