#pragma once
// Turns an enabled joint into a Bullet constraint between its rigidbody and the connected body
// (or the world). The joint frames are captured once, in each body's transform frame, from the
// poses the bodies have when the joint first comes into the world; each build then expresses
// them in the bodies' principal frames, which change whenever a body's shape is rebuilt, so a
// body rebuild destroys its constraints and the world builds them again.
#include "platform/mathf.h"

#include <LinearMath/btMatrix3x3.h>

namespace fw::physics {

class Joint;
class PhysicsWorld;
class Rigidbody;

class JointBuilder {
public:
    explicit JointBuilder(PhysicsWorld& world) : world_(world) {}

    // Builds the constraint when both bodies are in the world; leaves the joint dirty while it
    // waits for them, and clean when it can never hold (no or the same body, a lost connection).
    void BuildConstraint(Joint* j);
    // Takes the constraint out of the world and off both bodies.
    void DestroyConstraint(Joint* j);

    // The joint frame's rotation in the object's local space: x along the axis, z along the
    // secondary axis made perpendicular to it (another axis when the two are parallel), y
    // completing a right-handed frame. The axis must not be zero.
    static btMatrix3x3 FrameBasis(engine::Vector3 axis, engine::Vector3 secondary);

private:
    // Captures the frames in each body's transform frame and the connected anchor when it is
    // configured automatically; b is null for a joint held by the world.
    void CaptureFrames(Joint* j, const Rigidbody* a, const Rigidbody* b);

    PhysicsWorld& world_;
};

}  // namespace fw::physics
