// Rotations and the hierarchy in the world convention: x right, y up, z forward; Euler angles
// in degrees applied z, then x, then y.
#include "platform/mathf.h"
#include "testkit/engine_fixture.h"
#include "testkit/vector_matchers.h"

#include <glm/gtx/string_cast.hpp>

namespace fw::engine {
namespace {

using fw::testing::IsNear;

// The tests first pin down the rotation helpers on their own, then the transforms of objects in a
// fixture's scene. Results are mostly compared with a tolerance, except where two ways of setting
// a pose have to agree exactly. The hierarchy tests set values in world or local space and read
// them back in the other, which exercises the conversion through the parent. Positions that are
// not finite and parents that would form a loop must be refused with a log line.
TEST(RotationTest, AxisRotationsOfForward) {
    struct Case {
        Quaternion q;
        Vector3 expected;
        const char* what;
    };
    const Case cases[] = {
        {Quat::AngleAxis(90, Vec3::up), {1, 0, 0}, "+90 about up turns forward to the right"},
        {Quat::AngleAxis(-90, Vec3::up), {-1, 0, 0}, "-90 about up turns forward to the left"},
        {Quat::AngleAxis(90, Vec3::right), {0, -1, 0}, "+90 about right pitches forward down"},
        {Quat::Euler(0, 90, 0), {1, 0, 0}, "yaw by Euler"},
        {Quat::Euler(90, 0, 0), {0, -1, 0}, "pitch by Euler"},
        {Quat::Euler(0, 0, 90), {0, 0, 1}, "roll leaves forward"},
        {Quat::LookRotation({1, 0, 0}), {1, 0, 0}, "look right"},
        {Quat::LookRotation({0, 0, -1}), {0, 0, -1}, "look back"},
    };
    for (auto& c : cases) EXPECT_THAT(c.q * Vec3::forward, IsNear(c.expected)) << c.what;
    // Forward lies on the roll axis and cannot show a roll, so right is checked as well: it turns
    // to up.
    EXPECT_THAT(Quat::Euler(0, 0, 90) * Vec3::right, IsNear({0, 1, 0}));
}

// A quaternion product acts from right to left, so the roll, written last, is applied first.
TEST(RotationTest, EulerOrderIsZThenXThenY) {
    // Roll 90 then pitch 90 then yaw 90, applied one after another in the world frame.
    Quaternion stepwise = Quat::AngleAxis(90, Vec3::up) * Quat::AngleAxis(90, Vec3::right) *
                          Quat::AngleAxis(90, Vec3::forward);
    Quaternion euler = Quat::Euler(90, 90, 90);
    // Two directions that are not parallel fix a rotation. Comparing turned vectors also avoids a
    // false mismatch, since q and -q are the same rotation.
    EXPECT_THAT(euler * Vec3::right, IsNear(stepwise * Vec3::right));
    EXPECT_THAT(euler * Vec3::up, IsNear(stepwise * Vec3::up));
}

TEST(RotationTest, EulerAnglesRoundTrip) {
    // The pitches stay away from 90 degrees, where yaw and roll cannot be told apart, and the
    // angles already lie between 0 and 360, so each triple can come back as it went in.
    const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 10, 300}, {0, 0, 0}};
    for (Vector3 a : angles) {
        Vector3 back = Quat::EulerAngles(Quat::Euler(a));
        EXPECT_THAT(back, IsNear(a, 1e-2f)) << glm::to_string(a);
    }
}

TEST(RotationTest, LookRotationKeepsUp) {
    // The direction is level, so up can stay exact; it is not of unit length, hence the normalize
    // in the check of forward.
    Quaternion q = Quat::LookRotation({1, 0, 1}, Vec3::up);
    EXPECT_THAT(q * Vec3::up, IsNear(Vec3::up));
    EXPECT_THAT(q * Vec3::forward, IsNear(glm::normalize(Vector3(1, 0, 1))));
    // Degenerate input gives a valid rotation, not NaN.
    EXPECT_TRUE(Quat::IsFinite(Quat::LookRotation(Vector3(0))));
    // Here the direction and the up hint are parallel, so their cross product is zero and gives no
    // right axis.
    EXPECT_TRUE(Quat::IsFinite(Quat::LookRotation(Vec3::up, Vec3::up)));
}

TEST(RotationTest, SlerpOfVectorsAndQuaternions) {
    // Lengths 1 and 2 give 1.5 halfway, and the right angle between the vectors gives 45 degrees.
    Vector3 mid = Vec3::Slerp({0, 0, 1}, {2, 0, 0}, 0.5f);
    EXPECT_NEAR(glm::length(mid), 1.5f, 1e-4f) << "magnitude interpolates linearly";
    EXPECT_NEAR(Vec3::Angle(mid, {0, 0, 1}), 45.0f, 1e-2f) << "direction rotates";
    EXPECT_THAT(Vec3::Slerp({1, 0, 0}, {0, 1, 0}, 2.0f), IsNear({0, 1, 0})) << "t is clamped";
    Quaternion half = Quat::Slerp(Quat::identity, Quat::AngleAxis(90, Vec3::up), 0.5f);
    EXPECT_NEAR(Quat::Angle(half, Quat::identity), 45.0f, 1e-2f);
    // Opposite vectors still interpolate through a perpendicular direction.
    Vector3 opp = Vec3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(glm::length(opp), 1.0f, 1e-4f);
    // Halfway through a half turn the vector stands at a right angle to both ends, so x is 0
    // whichever perpendicular was chosen.
    EXPECT_NEAR(opp.x, 0.0f, 1e-4f);
}

class TransformTest : public testing::EngineTest {};

TEST_F(TransformTest, HierarchyComposesPositionRotationAndScale) {
    Transform* parent = Make("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quat::AngleAxis(90, Vec3::up));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("child", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the parent's yaw to (2, 0, 0)
    // and moved by 10 to (12, 0, 0).
    EXPECT_THAT(child->position(), IsNear({12, 0, 0}));
    EXPECT_THAT(child->forward(), IsNear({1, 0, 0}));
    EXPECT_THAT(child->lossyScale(), IsNear({2, 2, 2}));
    EXPECT_THAT(parent->InverseTransformPoint({12, 0, 0}), IsNear({0, 0, 1}));
    child->SetPosition({10, 0, 4});
    // The way back undoes this in reverse: the offset (0, 0, 4) turns to (-4, 0, 0), and dividing
    // by the scale of 2 gives (-2, 0, 0).
    EXPECT_THAT(child->localPosition(), IsNear({-2, 0, 0}));
    EXPECT_THAT(Vector3(child->localToWorldMatrix() * Vector4(0, 0, 0, 1)), IsNear({10, 0, 4}));
}

// Meshes are built with pose matrices; they must place points as a transform of that pose does.
TEST_F(TransformTest, PoseMatrixPlacesPointsAsTheTransformDoes) {
    Transform* t = Make("posed")->transform();
    // Three different angles and an uneven scale make a wrong order of scaling and turning show up
    // in the results.
    const Vector3 position{3, -1, 7}, euler{20, 135, -40}, scale{1, 2, 0.5f};
    t->SetPosition(position);
    t->SetRotation(Quat::Euler(euler));
    t->SetLocalScale(scale);
    // The origin tests the translation alone, the second point the x axis, and the third mixes all
    // axes.
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0.5f, -2, 3)}) {
        const Vector3 expected = t->TransformPoint(p);
        EXPECT_THAT(Vector3(Matrix::Pose(position, euler, scale) * Vector4(p, 1)), IsNear(expected))
            << glm::to_string(p);
        // Pose takes Euler angles and TRS the finished quaternion; both must match TransformPoint.
        EXPECT_THAT(Vector3(Matrix::TRS(position, t->rotation(), scale) * Vector4(p, 1)),
                    IsNear(expected));
    }
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalPose) {
    Transform* a = Make("a")->transform();
    a->SetPosition({5, 0, 0});
    a->SetRotation(Quat::AngleAxis(45, Vec3::up));
    Transform* t = Make("t")->transform();
    t->SetPosition({1, 2, 3});
    // With true the world pose stays and the local values are worked out anew for the parent.
    t->SetParent(a, true);
    EXPECT_THAT(t->position(), IsNear({1, 2, 3}));
    // With false the local values stay, and without a parent they are the world values, so the
    // object may move.
    t->SetParent(nullptr, false);
    Vector3 local = t->localPosition();
    EXPECT_THAT(t->position(), IsNear(local));
    testing::LogCapture log;
    a->SetParent(t);
    t->SetParent(a);  // a is now t's child: refused
    EXPECT_TRUE(log.Contains("descendant"));
    // Accepting the second call would have closed a loop between a and t.
    EXPECT_EQ(t->parent(), nullptr);
}

TEST_F(TransformTest, RotateAboutAxisAndAroundPoint) {
    Transform* t = Make("t")->transform();
    t->Rotate(Vec3::up, 90, Space::World);
    EXPECT_THAT(t->forward(), IsNear({1, 0, 0}));
    t->Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (now -z)
    EXPECT_THAT(t->forward(), IsNear({0, -1, 0}));
    Transform* orbit = Make("orbit")->transform();
    orbit->SetPosition({0, 0, 5});
    orbit->RotateAround({0, 0, 0}, Vec3::up, 90);
    // A yaw of 90 degrees takes +z to +x, so the distance of 5 from the centre is kept.
    EXPECT_THAT(orbit->position(), IsNear({5, 0, 0}));
    orbit->LookAt({0, 0, 0});
    EXPECT_THAT(orbit->forward(), IsNear({-1, 0, 0}));
}

// The physics writes every moving body's pose with SetPositionAndRotation; a ride must come out
// the same to the last bit as with SetPosition followed by SetRotation.
TEST_F(TransformTest, SetPositionAndRotationLandsExactlyWhereSetPositionThenSetRotationDo) {
    struct Level {
        Vector3 position, euler, scale;
    };
    struct Case {
        const char* what;
        std::vector<Level> parents;  // from the root down
    };
    // The flattened parent has a y scale of 0, so its matrix has no inverse; both ways must handle
    // that with the same result.
    const Case cases[] = {
        {"no parent", {}},
        {"a turned, scaled parent", {{{10, -2, 3}, {0, 90, 0}, {2, 2, 2}}}},
        {"four levels, uneven scales",
         {{{1, 2, 3}, {10, 20, 30}, {1, 2, 0.5f}},
          {{-4, 0.5f, 7}, {-35, 120, 5}, {0.3f, 1, 3}},
          {{0.25f, -1, 0}, {80, -10, 45}, {1, 1, 1}},
          {{0, 0.13f, -0.2f}, {3, 3, 3}, {1.5f, 0.7f, 1.1f}}}},
        {"a flattened parent", {{{0, 5, 0}, {0, 0, 30}, {1, 0, 1}}}},
    };
    const Vector3 targets[] = {{0, 0, 0}, {12.5f, -3.25f, 8}, {-100, 40, 0.001f}};
    const Quaternion turns[] = {Quat::identity, Quat::Euler(10, 200, -30),
                                Quat::Euler(-89, 45, 179)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two equal chains are built, one for each way of setting the pose, so neither way can
        // affect the other.
        Transform* ends[2];
        for (Transform*& end : ends) {
            Transform* parent = nullptr;
            for (const Level& level : c.parents) {
                Transform* t = Make("level", parent)->transform();
                t->SetLocalPosition(level.position);
                t->SetLocalRotation(Quat::Euler(level.euler));
                t->SetLocalScale(level.scale);
                parent = t;
            }
            end = Make("end", parent)->transform();
        }
        for (Vector3 p : targets)
            for (Quaternion q : turns) {
                // The ends are not reset between pairs, so both go through the same sequence of
                // poses.
                ends[0]->SetPositionAndRotation(p, q);
                ends[1]->SetPosition(p);
                ends[1]->SetRotation(q);
                // The comparison is exact on purpose: a tolerance would hide a difference in
                // rounding between the two ways.
                EXPECT_EQ(ends[0]->localPosition(), ends[1]->localPosition())
                    << glm::to_string(p) << " " << glm::to_string(q);
                EXPECT_EQ(ends[0]->localRotation(), ends[1]->localRotation())
                    << glm::to_string(p) << " " << glm::to_string(q);
            }
        // A refused position still lets the rotation through, as the two calls do.
        testing::LogCapture log;
        ends[0]->SetPositionAndRotation({std::nanf(""), 0, 0}, Quat::Euler(0, 30, 0));
        ends[1]->SetPosition({std::nanf(""), 0, 0});
        ends[1]->SetRotation(Quat::Euler(0, 30, 0));
        EXPECT_TRUE(log.Contains("refused a non-finite position"));
        // This would fail if a NaN had been stored, even in both ends, because NaN does not equal
        // itself.
        EXPECT_EQ(ends[0]->localPosition(), ends[1]->localPosition());
        EXPECT_EQ(ends[0]->localRotation(), ends[1]->localRotation());
    }
}

TEST_F(TransformTest, NonFiniteValuesAreRefused) {
    Transform* t = Make("t")->transform();
    t->SetPosition({1, 1, 1});
    testing::LogCapture log;
    // One bad component refuses the whole vector: y and z stay at 1 instead of going to 0.
    t->SetPosition({std::nanf(""), 0, 0});
    EXPECT_THAT(t->position(), IsNear({1, 1, 1}));
    EXPECT_TRUE(log.Contains("non-finite"));
}

}  // namespace
}  // namespace fw::engine
