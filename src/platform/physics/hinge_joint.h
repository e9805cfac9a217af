#pragma once
#include "platform/physics/joint.h"

namespace fw::physics {

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
};

// Lets the body turn about the joint axis only, optionally within limits.
class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    JointLimits limits() const { return limits_; }
    void SetLimits(JointLimits limits);  // degrees within [-180, 180], min <= max
    // Rotation of this body about the axis since the joint was made, in degrees.
    float angle() const;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;

private:
    void ApplyLimits() const;
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace fw::physics
