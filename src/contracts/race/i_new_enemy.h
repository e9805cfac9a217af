#pragma once
// A rival rider as the path mover and the wreck pools see it: its three contact events, its kind
// of bicycle and outfit, and the parts whose poses a knock-off hands to the wrecks.
#include "contracts/race/vehicle_type.h"
#include "contracts/ride/contact_with_player_args.h"
#include "contracts/ride/i_ragdoll_controller.h"
#include "platform/event.h"

namespace fw {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class INewEnemy {
public:
    virtual ~INewEnemy() = default;

    // The player's rig entered the bicycle's trigger.
    virtual engine::Event<ContactWithPlayerArgs>& ContactWithPlayer() = 0;
    // A wreck thrown by the player's knock-off hit the bicycle.
    virtual engine::Event<ContactWithPlayerArgs>& ContactWithDied() = 0;
    // The bicycle hit a tree or a danger object.
    virtual engine::Event<ContactWithPlayerArgs>& ContactWithDanger() = 0;

    virtual fw::VehicleType VehicleType() const = 0;
    virtual fw::BodyType BodyType() const = 0;
    // The object carrying the rider: the live rival, deactivated for good by a knock-off.
    virtual engine::GameObject* RootObject() const = 0;
    virtual engine::Transform* NameTransform() const = 0;
    virtual engine::Transform* VehicleTransform() const = 0;
    virtual engine::Transform* BodyTransform() const = 0;
    virtual engine::Transform* BicycleCenter() const = 0;
    virtual void RotateWheels() = 0;
};

}  // namespace fw
