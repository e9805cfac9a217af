/*
 * Pure interface pairing events, returned by reference so listeners attach to the rider's own
 * event object, with const queries for its current state.
 */
#pragma once
#include "contracts/ride/finish_args.h"
#include "contracts/ride/player_collision_args.h"
#include "contracts/ride/player_die_args.h"
#include "contracts/ride/player_ground_args.h"
#include "contracts/ride/player_invul_args.h"
#include "contracts/ride/velocity_change_args.h"
#include "platform/event.h"
#include "platform/mathf.h"

namespace fw {

namespace engine {
// Forward declarations are enough here because only pointers are used; code that dereferences them
// must include the full headers.
class GameObject;
class Transform;
}  // namespace engine

class IBicycle;

// The player's rider as the rest of the game sees it: what happens to the player, and where the
// rider and its bicycle are.
class IPlayer {
public:
    virtual ~IPlayer() = default;

    // The rider's root object.
    virtual engine::GameObject* RootObject() = 0;

    // The args carry the velocity of the frame before the death, so a listener need not read
    // Velocity(), which may have changed by then.
    virtual engine::Event<PlayerDieArgs>& Die() = 0;
    virtual engine::Event<FinishArgs>& Finish() = 0;
    virtual engine::Event<PlayerInvulArgs>& InvulStatusChange() = 0;
    // Carries no value, and the threshold is not exposed here; a listener needing the speed reads
    // Velocity().
    virtual engine::Event<>& ReachVelocityHigh() = 0;
    virtual engine::Event<>& ReachVelocityLow() = 0;
    virtual engine::Event<>& Shake() = 0;
    virtual engine::Event<>& Stopped() = 0;
    virtual engine::Event<>& RampEnter() = 0;
    virtual engine::Event<>& FinishGateReached() = 0;
    // Carries a scalar speed without direction, converted on construction: 10 m/s also reads as 36
    // km/h and 22.3694 mph.
    virtual engine::Event<VelocityChangeArgs>& ChangeVelocity() = 0;
    virtual engine::Event<PlayerCollisionArgs>& ContactWithFinishPlate() = 0;
    virtual engine::Event<PlayerGroundArgs>& GroundStatusChange() = 0;

    virtual IBicycle* CurrentBicycle() const = 0;
    virtual engine::Vector3 Center() const = 0;
    virtual engine::Vector3 FrontWheelPosition() const = 0;
    virtual engine::Vector3 Forward() const = 0;
    virtual engine::Vector3 Velocity() const = 0;
    virtual engine::Vector3 VelocityLastFrame() const = 0;
    virtual bool IsGrounded() const = 0;
    virtual bool IsInvul() const = 0;
    virtual engine::Transform* Character() const = 0;
    virtual engine::Transform* CharacterDeformationRoot() const = 0;
};

}  // namespace fw
