#pragma once
#include "platform/physics/joint.h"

namespace fw::physics {

// A ragdoll joint (cone-twist): the body twists about the joint axis between the low and high
// twist limits and swings within swing1 (about the swing axis) and swing2 (about the axis
// perpendicular to both). Limits in degrees.
class CharacterJoint final : public Joint {
public:
    engine::Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(engine::Vector3 axis);
    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    void SetTwistLimits(float low, float high);  // -180 <= low <= high <= 180
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    void SetSwingLimits(float swing1, float swing2);  // 0 ... 180

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
    engine::Vector3 SecondaryAxis() const override { return swingAxis_; }

private:
    engine::Vector3 swingAxis_{0, 1, 0};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
};

}  // namespace fw::physics
