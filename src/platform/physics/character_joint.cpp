/*
 * Checks and stores the limits of a ragdoll joint in degrees and builds a Bullet cone-twist
 * constraint from them in radians. Each setter either refuses its input with a log line, leaving
 * the joint as it was, or stores it and marks the joint dirty.
 */
#include "platform/physics/character_joint.h"

#include "platform/game_object.h"
#include "platform/log.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace fw::physics {

using engine::Mathf::Deg2Rad;

void CharacterJoint::SetSwingAxis(engine::Vector3 axis) {
    // The threshold is on the squared length, so axes shorter than about 1e-6 are refused as
    // having no usable direction.
    if (!engine::Vec3::IsFinite(axis) || engine::Vec3::SqrMagnitude(axis) < 1e-12f) {
        engine::Log::Error("CharacterJoint on '{}': refused swing axis", gameObject()->name());
        return;
    }
    swingAxis_ = axis;
    MarkDirty();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    // Both ends are set in one call so that low never exceeds high in between; equal values are
    // accepted and leave a span of zero.
    if (!std::isfinite(low) || !std::isfinite(high) || low > high || low < -180.0f ||
        high > 180.0f) {
        engine::Log::Error("CharacterJoint on '{}': refused twist limits {} ... {}",
                           gameObject()->name(), low, high);
        return;
    }
    lowTwist_ = low;
    highTwist_ = high;
    MarkDirty();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    if (!std::isfinite(swing1) || !std::isfinite(swing2) || swing1 < 0.0f || swing2 < 0.0f ||
        swing1 > 180.0f || swing2 > 180.0f) {
        engine::Log::Error("CharacterJoint on '{}': refused swing limits {} and {}",
                           gameObject()->name(), swing1, swing2);
        return;
    }
    swing1_ = swing1;
    swing2_ = swing2;
    MarkDirty();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) {
    // Bullet's twist range is symmetric about the frames' rest; turning this body's frame by
    // the middle of the range centres it there.
    float middle = (lowTwist_ + highTwist_) * 0.5f * Deg2Rad;
    // Half the width of the range, the reach to either side of the middle: limits of -20 and 70
    // give a middle of 25 and a span of 45 degrees.
    float span = (highTwist_ - lowTwist_) * 0.5f * Deg2Rad;
    // Multiplied on the right, the turn is about the frame's own x axis, which Bullet's cone-twist
    // constraint twists about, and the frame's origin stays where it is. Only frame A is turned;
    // turning both alike would cancel the shift.
    btTransform centred = frameA * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
    auto joint = std::make_unique<btConeTwistConstraint>(a, b, centred, frameB);
    joint->setLimit(swing1_ * Deg2Rad, swing2_ * Deg2Rad, span);
    return joint;
}

}  // namespace fw::physics
