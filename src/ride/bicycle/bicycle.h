#pragma once
#include "contracts/ride/i_bicycle.h"
#include "contracts/ride/player_die_args.h"
#include "contracts/ride/rotation_angle_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/subscriptions.h"

#include <vector>

namespace fw {

namespace physics {
class MeshCollider;
}  // namespace physics

namespace render {
class MeshRenderer;
}  // namespace render

class BicycleFlashElement;
class IFrontWheel;
class IPlayer;
class IPlayerSystem;
class ITrackSphere;

// One bicycle rig: shows a bicycle type with its rider. A player rig poses itself every frame
// from the ride (steering, lean, wheels), plays the crash (ragdoll and falling bicycle) and the
// invulnerability flashing, and resets on every restore; any rig reports what enters its
// trigger volume.
class Bicycle : public engine::Behaviour, public IBicycle {
public:
    // Posing runs late in the frame: after the rider has been placed (Update), before the rider
    // body's lean (PlayerCharacterRotator, 110) and the chase camera.
    static constexpr int kExecutionOrder = 100;
    // Rivals' and wrecks' layer: on a rig that is not the player's, only colliders on it count.
    // The displayed steering angle at full steering, degrees.
    static constexpr float kSteeringDisplayAngle = 12.0f;
    static constexpr float kFlashTime = 0.3f;   // s, flash colours on
    static constexpr float kNormalTime = 0.3f;  // s, flash colours off

    static constexpr const char* kNotKinematicError =
        "Некорректные настройки rigidBody, isKinematic должен быть true";
    static constexpr const char* kNotSpeculativeError =
        "Некорректные настройки CollisionDetectionMode, CollisionDetectionMode должен быть "
        "ContinuousSpeculative";
    static constexpr const char* kDieBikeKinematicError =
        "Некорректные настройки rigidBody, isKinematic должен быть false";
    static constexpr const char* kDieBikeGravityError =
        "Некорректные настройки rigidBody, useGravity должен быть true";

    // --- scene-set ---
    CycleId bicycleType = CycleId::Default;
    bool isPlayerBicycle = false;
    engine::Ref<engine::Transform> wheelFront;
    engine::Ref<engine::Transform> wheelRear;
    float wheelFrontR = 0.5f;  // metres, rolling radius of the front wheel
    float wheelRearR = 0.5f;   // metres
    engine::Ref<engine::Transform> steeringWheel;
    // The steering angle (degrees) that shifts the rig sideways by one metre.
    float steeringRotationLimit = 10.0f;
    // Lean degrees per steering degree.
    float steeringRotationSensitivity = 2.0f;

    // --- parts, filled by FindParts ---
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::GameObject> characterRagdollRigs;
    engine::Ref<physics::Rigidbody> characterSpineRigidBody;
    engine::Ref<engine::Transform> characterDeformationRoot;
    engine::Ref<engine::GameObject> leaderCrown;
    engine::Ref<engine::Transform> vehicleCenter;
    engine::Ref<engine::GameObject> playerDieBike;
    engine::Ref<engine::GameObject> characterAlive;
    std::vector<engine::Ref<render::MeshRenderer>> rendersForHidingAfterDie;
    std::vector<engine::Ref<physics::MeshCollider>> bicycleMeshColliders;
    std::vector<engine::Ref<BicycleFlashElement>> flashElements;

    // The ride sphere whose speed rolls the wheels; searched at creation below the rig's
    // grandparent (the player's rig root) unless set.
    engine::Ref<ITrackSphere> playerSphere;

    // Fills the part references from the marker components below the rig, inactive parts
    // included. Builders call it once, after the rig is complete.
    void FindParts();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTriggerEnter(physics::Collider& other) override;

    // --- IBicycle ---
    CycleId BicycleType() const override { return bicycleType; }
    engine::Transform* Character() const override { return character.Get(); }
    engine::GameObject* CharacterRagdollRigs() const override { return characterRagdollRigs.Get(); }
    physics::Rigidbody* CharacterSpineRigidBody() const override {
        return characterSpineRigidBody.Get();
    }
    engine::Transform* CharacterDeformationRoot() const override {
        return characterDeformationRoot.Get();
    }
    engine::GameObject* LeaderCrown() const override { return leaderCrown.Get(); }
    engine::Transform* VehicleCenter() const override { return vehicleCenter.Get(); }
    engine::GameObject* PlayerDieBike() const override { return playerDieBike.Get(); }
    engine::GameObject* CharacterAlive() const override { return characterAlive.Get(); }
    float SteeringRotationAngle() const override { return steeringRotationAngle; }
    engine::GameObject* RootObject() override { return gameObject(); }
    void Deattach() override;
    void StartFlashAnimation(float duration) override;
    engine::Event<TriggerWithEnemyArgs>& ContactWithEnemy() override { return contactWithEnemy; }
    engine::Event<>& ContactWithDanger() override { return contactWithDanger; }

    bool IsFlashing() const { return isFlashing; }

private:
    void Resolve();
    void CheckConfiguration();
    // The rig's, the handlebar's and the rider's poses that the posing starts from.
    void RecordStartPose();
    void SetAliveRenderers(bool enabled);
    void SetFlash(bool flash);
    engine::Routine FlashRoutine(float duration);

    void Player_Die(void* sender, const PlayerDieArgs& e);
    void PlayerSphere_RotationAngleChange(void* sender, const RotationAngleArgs& e);
    void PlayerSystem_RestoreComplete(void* sender);
    void FrontWheel_ContactWithDanger(void* sender);

    float steeringRotationAngle = 0.0f;
    engine::Quaternion steeringRotationAtStart{1, 0, 0, 0};
    engine::Quaternion rotationAtStart{1, 0, 0, 0};
    engine::Quaternion playerRotationAtStart{1, 0, 0, 0};
    engine::Vector3 localPositionAtStart{0.0f};

    engine::Ref<IPlayer> player;
    engine::Ref<physics::Rigidbody> rigidBody;
    engine::Ref<IPlayerSystem> playerSystem;
    engine::Ref<IFrontWheel> frontWheel;
    // The events this rig listens to while enabled, on the objects found when it was enabled.
    engine::Subscriptions subscriptions;

    engine::RoutineHandle flashCoroutine;
    bool isFlashing = false;

    engine::Event<TriggerWithEnemyArgs> contactWithEnemy;
    engine::Event<> contactWithDanger;
};

}  // namespace fw
