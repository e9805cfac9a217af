// The joint frame a constraint is built on, for any axis and secondary axis a joint is given.
#include "platform/physics/joint_builder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace fw::physics::testing {
namespace {

using engine::Vector3;

Vector3 Column(const btMatrix3x3& m, int i) {
    btVector3 c = m.getColumn(i);
    return {c.x(), c.y(), c.z()};
}

// Each case must yield a unit, right-handed frame with x on the normalised axis. The direction of
// z is checked only when the secondary fixes it.
TEST(JointBuilderTest, TheFrameIsRightHandedAlongTheAxisWhateverTheSecondaryAxis) {
    struct Case {
        const char* what;
        Vector3 axis;
        Vector3 secondary;
        bool secondaryUsable;  // not parallel to the axis: z lies along its perpendicular part
    };
    // The nearly upright case is not exactly parallel: the part of {0, 1, 0} across the axis is
    // about 0.1 long. It is marked false, so either choice of z passes.
    const Case cases[] = {
        {"perpendicular unit axes", {1, 0, 0}, {0, 1, 0}, true},
        {"long axis, slanted secondary", {0, 0, 3}, {1, 0, 2}, true},
        {"oblique axis", {1, 2, -1}, {0, 0, 1}, true},
        {"secondary along a horizontal axis", {1, 0, 0}, {2, 0, 0}, false},
        {"secondary against the axis", {0, 0, 1}, {0, 0, -1}, false},
        {"secondary along an upright axis", {0, 1, 0}, {0, 1, 0}, false},
        {"nearly upright axis", {0.1f, -1, 0}, {0, 1, 0}, false},
        {"no secondary", {0, 0, 1}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        btMatrix3x3 basis = JointBuilder::FrameBasis(c.axis, c.secondary);
        Vector3 x = Column(basis, 0), y = Column(basis, 1), z = Column(basis, 2);
        Vector3 axis = glm::normalize(c.axis);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], axis[i], 1e-5f);
        EXPECT_NEAR(glm::length(y), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(z), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(x, y), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(x, z), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(y, z), 0.0f, 1e-5f);
        // A mirrored frame would pass the length and right-angle checks above; only this triple
        // product tells +1 from -1.
        EXPECT_NEAR(glm::dot(glm::cross(x, y), z), 1.0f, 1e-5f);
        // With {2, 0, 0} along x the perpendicular part is zero and cannot be normalised, so such
        // cases must skip this block.
        if (c.secondaryUsable) {
            // Removes the part along the axis: {1, 0, 2} on axis {0, 0, 1} has dot 2, leaving {1,
            // 0, 0} for z to match.
            Vector3 along = c.secondary - axis * glm::dot(c.secondary, axis);
            EXPECT_NEAR(glm::dot(z, glm::normalize(along)), 1.0f, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace fw::physics::testing
