#pragma once
#include "contracts/game/cycle_id.h"
#include "contracts/ride/trigger_with_enemy_args.h"
#include "platform/event.h"

namespace fw {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace physics {
class Rigidbody;
}  // namespace physics

// One bicycle rig below the rider: the parts the rider and the camera read, the crash and
// flash presentation, and the contacts of its trigger volume and front-wheel sensor.
class IBicycle {
public:
    virtual ~IBicycle() = default;

    virtual CycleId BicycleType() const = 0;
    // The rider body shown after death.
    virtual engine::Transform* Character() const = 0;
    // The ragdoll bones (hidden while the rider is alive).
    virtual engine::GameObject* CharacterRagdollRigs() const = 0;
    // The ragdoll body that gets the push at a crash.
    virtual physics::Rigidbody* CharacterSpineRigidBody() const = 0;
    virtual engine::Transform* CharacterDeformationRoot() const = 0;
    virtual engine::GameObject* LeaderCrown() const = 0;
    virtual engine::Transform* VehicleCenter() const = 0;
    // The bicycle body that falls after death.
    virtual engine::GameObject* PlayerDieBike() const = 0;
    // The live rider model.
    virtual engine::GameObject* CharacterAlive() const = 0;
    // The displayed steering angle in degrees, -12 ... +12.
    virtual float SteeringRotationAngle() const = 0;
    // The rig's root object.
    virtual engine::GameObject* RootObject() = 0;

    virtual void Deattach() = 0;
    virtual void StartFlashAnimation(float duration) = 0;

    virtual engine::Event<TriggerWithEnemyArgs>& ContactWithEnemy() = 0;
    virtual engine::Event<>& ContactWithDanger() = 0;
};

}  // namespace fw
