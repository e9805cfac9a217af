/*
 * Builds Bullet's hinge from the joint frames and keeps its limits in step with the settings.
 * Limits are stored in degrees and become radians on their way to Bullet. Changing them goes
 * through ApplyLimits, which updates the live hinge in place and so avoids the rebuild that
 * MarkDirty brings.
 */
#include "platform/physics/hinge_joint.h"

#include "platform/game_object.h"
#include "platform/log.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace fw::physics {

using engine::Mathf::Deg2Rad;
using engine::Mathf::Rad2Deg;

namespace {
// Bullet's hinge turns about the frame's z axis; ours about its x axis.
btTransform HingeFrame(const btTransform& frame) {
    // A quarter turn about y carries z (0, 0, 1) onto x (1, 0, 0). Multiplying on the right
    // applies it inside the frame, whose origin stays put.
    return frame * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
}
}  // namespace

void HingeJoint::SetUseLimits(bool value) {
    useLimits_ = value;
    ApplyLimits();
}

void HingeJoint::SetLimits(JointLimits limits) {
    // NaN fails every ordered comparison, so the range checks alone would let it pass. A minimum
    // above the maximum would reach Bullet as a free hinge.
    if (!std::isfinite(limits.min) || !std::isfinite(limits.max) || limits.min > limits.max ||
        limits.min < -180.0f || limits.max > 180.0f) {
        engine::Log::Error("HingeJoint on '{}': refused limits {} ... {} degrees",
                           gameObject()->name(), limits.min, limits.max);
        return;
    }
    limits_ = limits;
    ApplyLimits();
}

void HingeJoint::ApplyLimits() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    // With no constraint the settings just wait for CreateConstraint.
    if (!hinge) return;
    if (useLimits_)
        hinge->setLimit(limits_.min * Deg2Rad, limits_.max * Deg2Rad, 0.9f, 0.3f, 1.0f);
    else
        hinge->setLimit(1.0f, -1.0f);  // lower above upper: free
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    return hinge ? hinge->getHingeAngle() * Rad2Deg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, HingeFrame(frameA), HingeFrame(frameB));
    btHingeConstraint* raw = hinge.get();
    // ApplyLimits works through constraint(), which does not yield this hinge while it is still
    // being made.
    if (useLimits_)
        raw->setLimit(limits_.min * Deg2Rad, limits_.max * Deg2Rad, 0.9f, 0.3f, 1.0f);
    else
        raw->setLimit(1.0f, -1.0f);
    return hinge;
}

}  // namespace fw::physics
