#pragma once
#include "contracts/ride/finish_args.h"
#include "contracts/ride/player_collision_args.h"
#include "contracts/ride/player_ground_args.h"
#include "contracts/ride/player_sphere_status_args.h"
#include "contracts/ride/rotation_angle_args.h"
#include "contracts/ride/velocity_change_args.h"
#include "platform/event.h"
#include "platform/mathf.h"

namespace fw {

// The ride sphere as the rest of the game sees it: where it is, where it heads, how fast it
// goes, and what happens to it.
class ITrackSphere {
public:
    virtual ~ITrackSphere() = default;

    virtual engine::Vector3 Position() const = 0;
    // Unit vector from the rear sphere to the ride sphere.
    virtual engine::Vector3 Forward() const = 0;
    virtual engine::Vector3 Velocity() const = 0;
    virtual void SetVelocity(engine::Vector3 velocity) = 0;
    virtual engine::Vector3 VelocityLastFrame() const = 0;
    virtual float SpeedBoost() const = 0;
    virtual bool IsGrounded() const = 0;

    virtual engine::Event<PlayerCollisionArgs>& ContactWithFinishPlate() = 0;
    virtual engine::Event<>& ContactWithDanger() = 0;
    virtual engine::Event<>& Stopped() = 0;
    virtual engine::Event<>& RampEnter() = 0;
    virtual engine::Event<>& Shake() = 0;
    virtual engine::Event<>& FinishGateReached() = 0;
    virtual engine::Event<FinishArgs>& Finish() = 0;
    virtual engine::Event<RotationAngleArgs>& RotationAngleChange() = 0;
    virtual engine::Event<PlayerGroundArgs>& GroundStatusChange() = 0;
    virtual engine::Event<VelocityChangeArgs>& ChangeVelocity() = 0;
    virtual engine::Event<PlayerSphereStatusArgs>& ChangeActiveStatus() = 0;

    // Makes the sphere a simulated body / a frozen kinematic one.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Stop() = 0;
};

}  // namespace fw
