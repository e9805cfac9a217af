#pragma once
#include "platform/event.h"
#include "platform/mathf.h"
#include "ride/sphere/finish_args.h"
#include "ride/sphere/player_collision_args.h"
#include "ride/sphere/player_ground_args.h"
#include "ride/sphere/player_sphere_status_args.h"
#include "ride/sphere/rotation_angle_args.h"
#include "ride/sphere/velocity_change_args.h"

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

    virtual void Deactivate() = 0;
    virtual void Stop() = 0;
};

}  // namespace fw
