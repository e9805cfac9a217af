// Joints for ragdolls: fixed, hinge and character (cone-twist) joints with their limits.
#include "physics_fixture.h"

#include "platform/physics/character_joint.h"
#include "platform/physics/hinge_joint.h"
#include "testkit/vector_matchers.h"

#include <cmath>

namespace fw::physics::testing {
namespace {

using engine::Mathf::Rad2Deg;

// Shared helpers for the joint tests: a box-shaped body to hang a joint on, and a way to read its
// turn about one axis as a signed angle.
class JointTest : public PhysicsTest {
protected:
    // Angular drag is zeroed so that only joints, torques and contacts change the spin. The angles
    // reached in the tests then come from the limits, not from damping.
    Rigidbody* Plank(const std::string& name, Vector3 position, Vector3 size, bool gravity) {
        GameObject* go = Object(name, position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(gravity);
        rb->SetAngularDrag(0.0f);
        return rb;
    }
    // Angle in degrees of a rotation about one world axis (the rotation is about that axis).
    static float AngleAbout(Quaternion q, Vector3 axis) {
        Vector3 v(q.x, q.y, q.z);
        // A unit quaternion holds the axis times the sine of the half angle, and the cosine in w.
        // For 45 degrees about y that is 0.383 and 0.924, and twice their atan2 gives 45 back. The
        // sign follows the axis given, which must be of unit length.
        return 2.0f * std::atan2(glm::dot(v, axis), q.w) * Rad2Deg;
    }
};

// Held names no connected body and must stay in place against gravity, while Second is tied to
// Free and must fall with it.
TEST_F(JointTest, AFixedJointHoldsABodyWhereItWas) {
    Rigidbody* held = Plank("Held", {0, 5, 0}, {1, 1, 1}, true);
    held->gameObject()->AddComponent<FixedJoint>();
    Rigidbody* free = Plank("Free", {3, 5, 0}, {1, 1, 1}, true);
    Rigidbody* second = Plank("Second", {4.2f, 5, 0}, {1, 1, 1}, true);
    second->gameObject()->AddComponent<FixedJoint>()->SetConnectedBody(free);
    Steps(100);
    EXPECT_NEAR(held->transform()->position().y, 5.0f, 0.01f);
    EXPECT_THAT(held->transform()->rotation(), fw::testing::IsNear(engine::Quat::identity, 0.5f));
    // The joined pair falls together, keeping its shape.
    EXPECT_LT(free->transform()->position().y, 0.0f);
    Vector3 gap = second->transform()->position() - free->transform()->position();
    // The centres start at 3 and 4.2. The boxes are 1 wide, so 0.2 of air lies between them and
    // contact cannot be what keeps the distance.
    EXPECT_NEAR(engine::Vec3::Magnitude(gap), 1.2f, 0.01f);
    EXPECT_NEAR(second->velocity().y, free->velocity().y, 0.05f);
}

TEST_F(JointTest, AHingeTurnsOnlyAboutItsAxisAndStopsAtItsLimits) {
    // A door hinged on its left edge about the vertical axis.
    Rigidbody* door = Plank("Door", {0.5f, 5, 0}, {1, 2, 0.1f}, false);
    auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
    // The anchor is in the door's own space: half a unit left of a centre at x 0.5 puts the hinge
    // line at x 0, the point checked below.
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis({0, 1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 45});
    Steps(1);
    EXPECT_TRUE(hinge->isConnected());
    for (int i = 0; i < 100; ++i) {
        // The torque is given again before each step, so the door is still being pressed against
        // its limit when the angle is read.
        door->AddTorque({0.5f, 2, 0.5f});  // partly across the axis: that part is held
        Steps(1);
    }
    EXPECT_NEAR(hinge->angle(), 45.0f, 3.0f);
    EXPECT_NEAR(AngleAbout(door->transform()->rotation(), {0, 1, 0}), 45.0f, 3.0f);
    Vector3 up = door->transform()->up();
    // An up.y of 0.999 allows about 2.6 degrees of tilt, so the x and z parts of the torque must
    // have been taken up by the hinge.
    EXPECT_GT(up.y, 0.999f);
    // The hinge line stays where it was.
    EXPECT_THAT(door->transform()->TransformPoint({-0.5f, 0, 0}),
                fw::testing::IsNear({0, 5, 0}, 0.01f));
    // The door starts from the upper stop and has 75 degrees to cover, from 45 down to -30, hence
    // more steps than the first push.
    for (int i = 0; i < 150; ++i) {
        door->AddTorque({0, -2, 0});
        Steps(1);
    }
    EXPECT_NEAR(hinge->angle(), -30.0f, 3.0f);
    // Without limits it turns on past the old one.
    hinge->SetUseLimits(false);
    for (int i = 0; i < 20; ++i) {
        door->AddTorque({0, -2, 0});
        Steps(1);
    }
    // Passing -45 is well clear of the old stop at -30 and its 3 degree tolerance. The lower bound
    // keeps the short push within a quarter turn.
    EXPECT_LT(hinge->angle(), -45.0f);
    EXPECT_GT(hinge->angle(), -90.0f);
}

// Every limit has a different size (-20, 60, 30 and 50), so a joint that swapped two of them or
// mirrored the twist range would miss an expected angle.
TEST_F(JointTest, ACharacterJointKeepsTwistAndSwingWithinTheirLimits) {
    struct Case {
        const char* what;
        Vector3 torque;
        Vector3 axis;
        float expected;
    };
    const Case cases[] = {
        {"twist up to the high limit", {3, 0, 0}, {1, 0, 0}, 60.0f},
        {"twist down to the low limit", {-3, 0, 0}, {1, 0, 0}, -20.0f},
        {"swing about the swing axis", {0, 3, 0}, {0, 1, 0}, 30.0f},
        {"swing about the third axis", {0, 0, -3}, {0, 0, 1}, -50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody* limb = Plank("Limb", {1, 5, 0}, {2, 0.3f, 0.3f}, false);
        auto* joint = limb->gameObject()->AddComponent<CharacterJoint>();
        joint->SetAnchor({-1, 0, 0});
        joint->SetAxis({1, 0, 0});
        joint->SetSwingAxis({0, 1, 0});
        joint->SetTwistLimits(-20, 60);
        // The first value bounds the turn about the swing axis, the second about the axis square
        // to both. Each works in both directions, which is why a negative torque about z ends at
        // -50.
        joint->SetSwingLimits(30, 50);
        Steps(1);
        for (int i = 0; i < 150; ++i) {
            limb->AddTorque(c.torque);
            Steps(1);
        }
        EXPECT_NEAR(AngleAbout(limb->transform()->rotation(), c.axis), c.expected, 4.0f);
        EXPECT_THAT(limb->transform()->TransformPoint({-1, 0, 0}),
                    fw::testing::IsNear({0, 5, 0}, 0.02f));
        // The next case builds its limb in the same place, so the old one must be gone first or
        // the two would overlap.
        engine::Object::Destroy(limb->gameObject());
        Steps(1);
    }
}

TEST_F(JointTest, ARagdollParkedKinematicFallsApartNowhereWhenSimulated) {
    // Two bones joined at the shoulder, parked kinematic far away, then thrown.
    GameObject* root = Object("Ragdoll", {0, 10, 0});
    Rigidbody* chest = Plank("Chest", {0, 10, 0}, {0.6f, 0.8f, 0.3f}, true);
    chest->transform()->SetParent(root->transform());
    Rigidbody* arm = Plank("Arm", {0.6f, 10.3f, 0}, {0.6f, 0.2f, 0.2f}, true);
    arm->transform()->SetParent(chest->transform());
    auto* shoulder = arm->gameObject()->AddComponent<CharacterJoint>();
    shoulder->SetConnectedBody(chest);
    // The arm's centre is at {0.6, 10.3, 0}, so the shoulder lies at {0.3, 10.3, 0}. Seen from the
    // chest at {0, 10, 0} that is {0.3, 0.3, 0}, the point compared at the end.
    shoulder->SetAnchor({-0.3f, 0, 0});
    Steps(1);
    for (Rigidbody* rb : {chest, arm}) rb->SetIsKinematic(true);
    // Only the root is moved; the bones follow as its descendants. The arm sits 0.3 above the
    // root, hence 13000.3.
    root->transform()->SetPosition({0, 13000, 0});
    Steps(5);
    EXPECT_NEAR(arm->transform()->position().y, 13000.3f, 0.05f);
    // The root returns before the bones become dynamic again, so simulation resumes from the
    // starting pose and not from the parked height.
    root->transform()->SetPosition({0, 10, 0});
    for (Rigidbody* rb : {chest, arm}) rb->SetIsKinematic(false);
    Steps(1);
    // A velocity change ignores mass, so both bones set off at the same speed and the throw itself
    // does not pull the shoulder apart.
    for (Rigidbody* rb : {chest, arm}) rb->AddForce({0, 20, 20}, ForceMode::VelocityChange);
    Steps(40);
    EXPECT_GT(chest->transform()->position().z, 10.0f);
    // The shoulder, seen from the arm and from the chest, is still one point.
    EXPECT_THAT(arm->transform()->TransformPoint({-0.3f, 0, 0}),
                fw::testing::IsNear(chest->transform()->TransformPoint({0.3f, 0.3f, 0}), 0.05f));
}

TEST_F(JointTest, AJointWithoutARigidbodyIsReportedOnce) {
    GameObject* go = Object("Lonely", {0, 0, 0});
    // Capture starts before the joint is added, so a message logged during the adding is counted
    // too. Three steps then show that it is not repeated.
    fw::testing::LogCapture log;
    auto* joint = go->AddComponent<HingeJoint>();
    Steps(3);
    EXPECT_FALSE(joint->isConnected());
    EXPECT_EQ(log.Count("needs an enabled Rigidbody"), 1);
}

}  // namespace
}  // namespace fw::physics::testing
