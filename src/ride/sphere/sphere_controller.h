#pragma once
#include "contracts/ride/i_track_sphere.h"
#include "contracts/ride/iput_handler_args.h"
#include "contracts/ride/player_finish_type.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

namespace physics {
class Rigidbody;
class Terrain;
}  // namespace physics

class BicycleProviderArgs;
class IBicyclesDictionary;
class IImprovementController;
class IInputHandler;
class IPlayer;
class IPlayerSystem;
class PlayerDieArgs;
class PlayerInvulArgs;
class IPlayController;
class IRearSphere;
class ISceneManager;

// The ride sphere: one physics ball that carries the bicycle down the track. It turns the
// input streams into forces every physics step, caps and keeps the speed, counts ground
// contacts, and reports dangers, triggers, the finish and the end of the braking.
class SphereController : public engine::Behaviour, public ITrackSphere {
public:
    float VelocityDangerMagnitude = 10.0f;  // m/s, slowest hit of a danger that counts
    float VelocityLimit = 20.0f;            // m/s, speed cap before boost and upgrade
    float Sensitivity = 10.0f;              // factor from the steering angle to the side force
    PlayerFinishType FinishType = PlayerFinishType::FinishZone;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const physics::Collision& collision) override;
    void OnCollisionExit(const physics::Collision& collision) override;
    void OnTriggerEnter(physics::Collider& other) override;

    engine::Vector3 Position() const override;
    engine::Vector3 Forward() const override;
    engine::Vector3 Velocity() const override;
    void SetVelocity(engine::Vector3 velocity) override;
    engine::Vector3 VelocityLastFrame() const override { return velocityLastFrame; }
    float SpeedBoost() const override { return speedBoost; }
    bool IsGrounded() const override { return terrainColliderEnterCount > 0; }

    engine::Event<PlayerCollisionArgs>& ContactWithFinishPlate() override {
        return contactWithFinishPlate;
    }
    engine::Event<>& ContactWithDanger() override { return contactWithDanger; }
    engine::Event<>& Stopped() override { return stopped; }
    engine::Event<>& RampEnter() override { return rampEnter; }
    engine::Event<>& Shake() override { return shake; }
    engine::Event<>& FinishGateReached() override { return finishGateReached; }
    engine::Event<FinishArgs>& Finish() override { return finish; }
    engine::Event<RotationAngleArgs>& RotationAngleChange() override { return rotationAngleChange; }
    engine::Event<PlayerGroundArgs>& GroundStatusChange() override { return groundStatusChange; }
    engine::Event<VelocityChangeArgs>& ChangeVelocity() override { return changeVelocity; }
    engine::Event<PlayerSphereStatusArgs>& ChangeActiveStatus() override {
        return changeActiveStatus;
    }

    void Activate() override;
    void Deactivate() override;
    void UpdateActiveStatus(bool isActive);
    void Stop() override;
    // The reset after the rig was put back to its start pose; after a revive it also moves the
    // rig so that the sphere stands on the crash position, and starts the ride there.
    void MyAwake();

    static engine::Vector2 GetPosition01ByWorldPosition(engine::Vector3 worldPosition,
                                                        const physics::Terrain& terrain);

    // The speed bonus fraction of the current bicycle's speed upgrade.
    float MaxSpeedBonus() const { return maxSpeedBonus; }
    void SetMaxSpeedBonus(float bonus) { maxSpeedBonus = bonus; }
    // Takes the speed bonus from the stored speed level of the catalogue's current bicycle; with
    // no catalogue or improvement controller the bonus stays as it is.
    void UpdateMaxSpeedBonus();
    bool IsFinished() const { return isFinished; }
    bool IsActive() const { return isActive; }
    float RotationAngle() const { return rotationAngle; }

private:
    void PhysicsStep();
    void SpeedBoostUpdate();
    void GroundEnter();
    void GroundExit();
    void ActivateFinishing();
    engine::Routine StopRoutine();

    void InputHandler_HandleXStart(void* sender);
    void InputHandler_HandleX(void* sender, const IputHandlerArgs& e);
    void InputHandler_HandleXFinish(void* sender);
    void InputHandler_HandleZStart(void* sender);
    void InputHandler_HandleZ(void* sender, const IputHandlerArgs& e);
    void InputHandler_HandleZFinish(void* sender);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void SceneManager_SceneUnloadBegin(void* sender, const SceneLoadArgs& e);
    void Player_Die(void* sender, const PlayerDieArgs& e);
    void Player_InvulStatusChange(void* sender, const PlayerInvulArgs& e);
    void PlayerSystem_RestoreComplete(void* sender);
    void ImprovementController_UpdateImprovementSpeed(void* sender);
    void BicyclesDictionary_SelectBicycle(void* sender, const BicycleProviderArgs& e);

    float rotationAngleLimit = 50.0f;
    float velocityLow = 15.0f;
    float speedBoost = 1.0f;
    float speedBoostLimit = 2.0f;
    float timeToBoost = 3.0f;
    float boostBonusEachTime = 0.1f;
    float speedBoostDecreaseSpeed = 0.1f;

    bool isFinished = false;
    bool isActive = false;
    bool isSceneLoaded = false;
    float inputHandleX = 0.0f;
    float inputHandleZ = 0.0f;
    bool isInputXHandled = false;
    bool isInputZHandled = false;
    float rotationAngle = 0.0f;
    bool isSpeedBoostHandling = false;
    float speedBoostHandleStartTime = 0.0f;
    float maxSpeedReached = 0.0f;
    int terrainColliderEnterCount = 0;
    bool isFirstTerrainCollisionEnter = false;
    engine::Vector3 velocityLastFrame{0.0f};
    float maxSpeedBonus = 0.0f;
    // The rig was restored; the reset waits for the next physics step.
    bool isResetPending = false;

    engine::Event<PlayerCollisionArgs> contactWithFinishPlate;
    engine::Event<> contactWithDanger;
    engine::Event<> stopped;
    engine::Event<> rampEnter;
    engine::Event<> shake;
    engine::Event<> finishGateReached;
    engine::Event<FinishArgs> finish;
    engine::Event<RotationAngleArgs> rotationAngleChange;
    engine::Event<PlayerGroundArgs> groundStatusChange;
    engine::Event<VelocityChangeArgs> changeVelocity;
    engine::Event<PlayerSphereStatusArgs> changeActiveStatus;

    engine::Ref<physics::Rigidbody> rigidbody;
    engine::Ref<physics::Terrain> terrain;
    engine::Ref<IRearSphere> rearSphere;
    engine::Ref<IInputHandler> inputHandler;
    engine::Ref<IPlayController> playController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IPlayer> player;
    engine::Ref<IPlayerSystem> playerSystem;
    engine::Ref<IImprovementController> improvementController;
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
