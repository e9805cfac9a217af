// Ray casts, sphere casts and overlap tests with layer masks and the trigger setting.
#include "physics_fixture.h"

#include <cmath>

namespace fw::physics::testing {
namespace {

// Puts static boxes and a body with child colliders into the world, then calls the static Physics
// queries and checks what they report. None of these tests runs a step, so colliders just created,
// moved to another layer or made triggers must already be visible to a query. Expected distances
// follow from the box sizes and centres. The switch that lets queries hit triggers belongs to the
// whole world, so the test that changes it ends with it on.
class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, ARayHitsTheNearestColliderOnTheMaskedLayers) {
    BoxCollider* near = StaticBox("Near", {0, 0, 5}, {2, 2, 2});
    near->gameObject()->SetLayer(3);
    BoxCollider* far = StaticBox("Far", {0, 0, 10}, {2, 2, 2});
    BoxCollider* zone = StaticBox("Zone", {0, 0, 2}, {2, 2, 1});
    // The trigger is the closest of the three: its front face is at z = 1.5, against 4 for Near
    // and 9 for Far. A ray that counts triggers must therefore stop here first.
    zone->SetIsTrigger(true);
    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        bool worldHitsTriggers;
        float maxDistance;
        Collider* expected;
    };
    // An explicit Ignore or Collide must win over the world setting, which is why those rows pair
    // it with the opposite value. The last row stops at 3.5, short of Near's face at 4.
    const Case cases[] = {
        {"default: triggers count", kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true,
         100, zone},
        {"world ignores triggers", kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false,
         100, near},
        {"asked to ignore triggers", kAllLayers, QueryTriggerInteraction::Ignore, true, 100, near},
        {"asked for triggers", kAllLayers, QueryTriggerInteraction::Collide, false, 100, zone},
        {"layer 3 masked out", ~(1 << 3), QueryTriggerInteraction::Ignore, true, 100, far},
        {"only layer 3", 1 << 3, QueryTriggerInteraction::Collide, true, 100, near},
        {"too short", kAllLayers, QueryTriggerInteraction::Ignore, true, 3.5f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Physics::SetQueriesHitTriggers(c.worldHitsTriggers);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in metres, not in
        // multiples of the direction.
        bool got = Physics::Raycast({0, 0, 0}, {0, 0, 2}, &hit, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(got, c.expected != nullptr);
        if (!got || !c.expected) continue;
        EXPECT_EQ(hit.collider, c.expected);
        // The ray starts at z = 0 and runs along +z, so the front face's z is both the distance
        // and the hit point's z.
        float face = c.expected->bounds().min().z;
        EXPECT_NEAR(hit.distance, face, 1e-3f);
        EXPECT_NEAR(hit.point.z, face, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    }
    Physics::SetQueriesHitTriggers(true);
    // From z = -5 the faces lie 6.5, 9 and 14 away, and the results must come sorted nearest
    // first.
    auto all = Physics::RaycastAll({0, 0, -5}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, zone);
    EXPECT_EQ(all[1].collider, near);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(QueryTest, AHitOnABodysChildColliderNamesThatColliderAndTheBody) {
    GameObject* body = Object("Body", {0, 0, 0});
    GameObject* left = Object("Left", {-2, 0, 0}, body);
    auto* leftBox = left->AddComponent<BoxCollider>();
    GameObject* right = Object("Right", {2, 0, 0}, body);
    auto* rightBall = right->AddComponent<SphereCollider>();
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, rightBall);
    // The collider is the child's, but the rigidbody and transform are those of the parent that
    // carries the body.
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.transform(), body->transform());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-2, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, leftBox);
    // The body moved by its transform: queries see it at once.
    body->transform()->SetPosition({0, 5, 0});
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

TEST_F(QueryTest, ASphereCastStopsWhereTheSphereFirstTouches) {
    BoxCollider* wall = StaticBox("Wall", {0, 0, 10}, {4, 4, 2});  // front face at z = 9
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, &hit, 20.0f));
    EXPECT_EQ(hit.collider, wall);
    // The distance is how far the centre travels, 9 - 0.5 = 8.5, while the point lies on the wall
    // itself.
    EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
    EXPECT_NEAR(hit.point.z, 9.0f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // A sphere passes beside the wall where a thin ray would also pass.
    EXPECT_FALSE(Physics::SphereCast({2.6f, 0, 0}, 0.5f, {0, 0, 1}, &hit, 20.0f));
    // The wall ends at x = 2. A centre at 2.6 leaves the sphere's edge at 2.1 and misses; at 2.4
    // the edge is at 1.9 and hits.
    EXPECT_TRUE(Physics::SphereCast({2.4f, 0, 0}, 0.5f, {0, 0, 1}, &hit, 20.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, &hit, 8.0f));
}

TEST_F(QueryTest, AnOverlapFindsTheCollidersInsideTheSphere) {
    BoxCollider* a = StaticBox("A", {0, 0, 0}, {1, 1, 1});
    BoxCollider* b = StaticBox("B", {3, 0, 0}, {1, 1, 1});
    StaticBox("C", {10, 0, 0}, {1, 1, 1});
    b->gameObject()->SetLayer(5);
    // The sphere spans x from 0.3 to 2.7, reaching A's side at 0.5 and B's at 2.5 but not C's at
    // 9.5. The order of results is not fixed here.
    auto found = Physics::OverlapSphere({1.5f, 0, 0}, 1.2f);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), a), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), b), found.end());
    found = Physics::OverlapSphere({1.5f, 0, 0}, 1.2f, ~(1 << 5));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], a);
}

TEST_F(QueryTest, BadQueriesFindNothing) {
    StaticBox("Box", {0, 0, 5}, {2, 2, 2});
    fw::testing::LogCapture log;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, nullptr, 0.0f));
    EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1.0f, {0, 0, 1}));
    // A valid ray without a hit argument still succeeds after the bad ones.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Four bad queries give two log lines, so returning false does not imply a message.
    EXPECT_EQ(log.Count("refused"), 2);
}

}  // namespace
}  // namespace fw::physics::testing
