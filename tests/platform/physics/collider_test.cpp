// Collider shapes: their size with centre and scale, mesh data, materials, and what a ball
// resting on each of them shows.
#include "physics_fixture.h"

#include "testkit/vector_matchers.h"

#include <cmath>

namespace fw::physics::testing {
namespace {

// Builds colliders of every kind and checks them through what the world shows: where a ball comes
// to rest, where a ray from above hits, what bounds reports and what is logged. The table tests
// reuse the same spot for every row, so each row removes its objects before the next one is built.
// A change to a collider is looked for in the physics only after a step, while bounds and refused
// meshes are checked straight after the call.
class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, ABallComesToRestOnTopOfEveryKindOfShape) {
    struct Case {
        const char* what;
        // Adds the collider to an object that stands at the origin, so the heights in top are
        // world heights.
        std::function<void(GameObject*)> build;
        float top;  // world height of the shape's top under the ball
    };
    // A cube with sides of 2 around the origin; its 8 corners are shared by 12 triangles, two to a
    // face.
    const std::vector<Vector3> cube = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                       {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const std::vector<int> cubeTriangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                            3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    const Case cases[] = {
        {"box",
         [](GameObject* g) {
             g->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
         },
         0.5f},
        {"scaled box with a centre",
         [](GameObject* g) {
             g->transform()->SetLocalScale({3, 2, 3});
             auto* b = g->AddComponent<BoxCollider>();
             // The scale applies to the centre as well as to the size: the centre lies at 0.5 * 2
             // = 1 and the half height is 0.5 * 2 = 1, so the top is at 2.
             b->SetCenter({0, 0.5f, 0});
         },
         2.0f},
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(2.0f); }, 2.0f},
        {"capsule lying along x",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             // Direction 0 lays the 6 m length along x, which leaves only the radius, 0.25, above
             // the origin.
             c->SetDirection(0);
             c->SetRadius(0.25f);
             c->SetHeight(6.0f);
         },
         0.25f},
        {"standing capsule, scaled",
         [](GameObject* g) {
             g->transform()->SetLocalScale({1, 2, 1});
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             // Scaled by 2 along its axis the capsule is 4 m long, so its top is at 2. The radius
             // follows the other two axes, which are not scaled.
             c->SetHeight(2.0f);
         },
         2.0f},
        {"triangle mesh",
         [](GameObject* g) {
             // A flat square of two triangles with no thickness at all, the thinnest thing the
             // ball has to land on.
             g->AddComponent<MeshCollider>()->SetMesh(
                 {{-3, 0.2f, -3}, {3, 0.2f, -3}, {3, 0.2f, 3}, {-3, 0.2f, 3}}, {0, 2, 1, 0, 3, 2});
         },
         0.2f},
        {"convex mesh",
         [&](GameObject* g) {
             auto* m = g->AddComponent<MeshCollider>();
             m->SetConvex(true);
             m->SetMesh(cube, cubeTriangles);
         },
         1.0f},
        {"rotated box",
         [](GameObject* g) {
             g->transform()->SetRotation(engine::Quat::Euler(0, 0, 90));
             g->AddComponent<BoxCollider>()->SetSize({4, 1, 4});  // its x now points up
         },
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* ground = Object("Ground", {0, 0, 0});
        c.build(ground);
        // The ball's underside starts 1 m above the top, a fall of about 0.45 s, and 80 steps of
        // 0.02 s leave over a second to settle. The small offset in x and z keeps the contact off
        // the diagonal edge that runs through the middle of the meshes.
        Rigidbody* ball = Ball("Ball", {0.05f, c.top + 1.5f, 0.03f}, 0.5f);
        // Without this the ball would roll off the sphere and the lying capsule, and its height
        // would say nothing about the top.
        ball->SetConstraints(kFreezePositionX | kFreezePositionZ);
        Steps(80);
        EXPECT_NEAR(ball->transform()->position().y, c.top + 0.5f, 0.03f);
        EXPECT_NEAR(ball->velocity().y, 0.0f, 0.05f);
        engine::Object::Destroy(ground);
        engine::Object::Destroy(ball->gameObject());
        // Destroy does not act at once. The step lets the old ground and ball go before the next
        // row builds in the same place.
        Steps(1);
    }
}

TEST_F(ColliderTest, BoundsFollowCentreScaleAndRotation) {
    GameObject* go = Object("Thing", {1, 2, 3});
    go->transform()->SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 3});
    box->SetCenter({1, 0, 0});
    // The centre lies at 1 + 1 * 2 = 3 in x, since the local offset is scaled too. The extents are
    // half the size times the scale: 0.5 * 2, 1 and 1.5.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 3.0f, 1e-4f);
    EXPECT_THAT(b.extents, fw::testing::IsNear({1.0f, 1.0f, 1.5f}, 1e-3f));
    go->transform()->SetRotation(engine::Quat::Euler(0, 90, 0));
    // No step lies between the turn and this call, so bounds has to follow the transform by
    // itself. The offset of 2 along x now points along -z, and the x and z extents trade places.
    b = box->bounds();
    EXPECT_NEAR(b.center.z, 3.0f - 2.0f, 1e-3f);  // the centre turns with the object
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-3f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-3f);
    auto* sphere = Object("Ball", {0, 0, 0})->AddComponent<SphereCollider>();
    sphere->transform()->SetLocalScale({1, 3, 2});
    sphere->SetRadius(0.5f);
    // A sphere stays a sphere under uneven scale: 0.5 * 3 = 1.5 shows even along x, whose own
    // scale is 1.
    EXPECT_NEAR(sphere->bounds().extents.x, 1.5f, 1e-4f);  // the largest scale axis
}

TEST_F(ColliderTest, DegenerateMeshesAreRefusedAndThePreviousMeshStays) {
    auto* mesh = Object("Mesh", {0, 0, 0})->AddComponent<MeshCollider>();
    // This valid triangle is the mesh that has to survive each refusal below; its 3 vertices are
    // what the loop checks for.
    ASSERT_TRUE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
    struct Case {
        const char* what;
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
    };
    // Each row breaks one rule: indices must name an existing vertex and come in threes, the
    // triangles must have area (the three points here lie on one line), the coordinates must be
    // finite, and there must be something at all.
    const Case cases[] = {
        {"index out of range", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}},
        {"not triples", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
        {"negative index", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}},
        {"no area", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}},
        {"non-finite vertex", {{0, 0, 0}, {1, INFINITY, 0}, {0, 0, 1}}, {0, 1, 2}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so that the message of an earlier row cannot satisfy the
        // check.
        fw::testing::LogCapture log;
        EXPECT_FALSE(mesh->SetMesh(c.vertices, c.triangles));
        EXPECT_TRUE(log.Contains("refused a mesh"));
        EXPECT_EQ(mesh->vertices().size(), 3u);
        EXPECT_TRUE(mesh->hasShape());
    }
    // A convex hull needs volume: a flat mesh stays a triangle mesh, and a convex collider
    // refuses a flat mesh.
    fw::testing::LogCapture log;
    // The call is refused because the current mesh is a single flat triangle, and the flag stays
    // false.
    mesh->SetConvex(true);
    EXPECT_FALSE(mesh->convex());
    const std::vector<Vector3> tetrahedron{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // Four corners that enclose a volume, so the same SetConvex call succeeds afterwards.
    ASSERT_TRUE(mesh->SetMesh(tetrahedron, {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2}));
    mesh->SetConvex(true);
    EXPECT_TRUE(mesh->convex());
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(mesh->vertices().size(), 4u);
    // One message from the refused SetConvex and one from the flat mesh refused while convex; the
    // accepted calls in between log nothing.
    EXPECT_EQ(log.Count("MeshCollider"), 2);
    EXPECT_TRUE(mesh->hasShape());
}

// Hulls made ahead (side by side, as a track makes its rocks') are what the world uses; a change
// made after they were made, to the scale or to the mesh, must still reach the physics.
TEST_F(ColliderTest, AHullMadeAheadGivesWayToEveryLaterChange) {
    const std::vector<Vector3> cube = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                       {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    const std::vector<int> cubeTriangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                            3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    struct Case {
        const char* what;
        std::function<void(MeshCollider*)> change;
        // The cube reaches 1 above the origin; doubling the y scale gives 2 and enlarging the
        // vertices by half gives 1.5.
        float top;  // where a ray from above meets the rock
    };
    const Case cases[] = {
        {"left alone", [](MeshCollider*) {}, 1.0f},
        {"scaled up afterwards",
         [](MeshCollider* m) {
             m->transform()->SetLocalScale({1, 2, 1});
         },
         2.0f},
        {"given a bigger mesh afterwards",
         [&](MeshCollider* m) {
             std::vector<Vector3> bigger = cube;
             for (Vector3& v : bigger) v *= 1.5f;
             m->SetMesh(bigger, cubeTriangles);
         },
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MeshCollider*> rocks;
        // Only the middle rock is changed. The 10 m between them keeps a ray aimed at one rock
        // clear of the others.
        for (float x : {0.0f, 10.0f, 20.0f}) {
            auto* m = Object("Rock", {x, 0, 0})->AddComponent<MeshCollider>();
            m->SetConvex(true);
            m->SetMesh(cube, cubeTriangles);
            rocks.push_back(m);
        }
        // The order matters: hulls are made first, then the change, then the first step, so a hull
        // that had gone stale would show up in the ray's hit.
        MeshCollider::PrepareHulls(rocks);
        c.change(rocks[1]);
        Steps(1);
        RaycastHit hit;
        // Slightly off the middle, because the diagonal of the cube's top face runs through it and
        // a ray along an edge could go either way.
        ASSERT_TRUE(Physics::Raycast({10.05f, 5, 0.03f}, {0, -1, 0}, &hit));
        EXPECT_EQ(hit.collider, rocks[1]);
        EXPECT_NEAR(hit.point.y, c.top, 0.02f);
        ASSERT_TRUE(Physics::Raycast({20.05f, 5, 0.03f}, {0, -1, 0}, &hit));
        EXPECT_NEAR(hit.point.y, 1.0f, 0.02f) << "the rock next to it keeps its own hull";
        for (MeshCollider* m : rocks) engine::Object::Destroy(m->gameObject());
        Steps(1);
    }
}

TEST_F(ColliderTest, ATriangleMeshOnADynamicBodyFallsAsItsConvexHull) {
    Ground();
    GameObject* wreck = Object("Wreck", {0, 3, 0});
    auto* mesh = wreck->AddComponent<MeshCollider>();
    // A triangle at height 0 with a tip 1.5 m above it. The object's origin lies in the base, so
    // its height reads 0 when the base is on the ground.
    mesh->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1.5f, 0}},
                  {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0});
    fw::testing::LogCapture log;
    auto* rb = wreck->AddComponent<Rigidbody>();
    // The 3 m fall takes about 0.8 s, and 100 steps are 2 s, so the body has come to rest.
    Steps(100);
    EXPECT_TRUE(log.Contains("convex hull stands in"));
    EXPECT_NEAR(wreck->transform()->position().y, 0.0f, 0.03f);  // its base on the ground
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    // Kinematic, the triangles themselves are used again.
    rb->SetIsKinematic(true);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit));
    // The hit names the collider itself, whichever shape the world holds for it.
    EXPECT_EQ(hit.collider, mesh);
}

// The world stops looking at a static collider nothing has changed for a while; every change
// made to it afterwards must still reach the physics (here: where a ray from above meets it).
TEST_F(ColliderTest, AStaticColliderLeftAloneForAWhileStillFollowsEveryChange) {
    // A row with its own mask or trigger rule applies it only to the second ray; the first one,
    // before the change, uses the defaults.
    struct Case {
        const char* what;
        std::function<void(BoxCollider*)> change;
        float top;  // height where the ray meets it; NaN: the ray passes
        int layerMask = kDefaultRaycastLayers;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    };
    // NaN is unequal to everything, itself included, so the check below has to use isnan.
    const float passes = std::nanf("");
    // The box is 1 m high around the origin, so its top starts at 0.5. Moving it up by 2 gives
    // 2.5, and three times the height gives 1.5 whether it comes from the scale or from the size.
    const Case cases[] = {
        {"its object moved up",
         [](BoxCollider* b) {
             b->transform()->Translate({0, 2, 0});
         },
         2.5f},
        {"its parent moved up",
         [](BoxCollider* b) {
             b->transform()->parent()->Translate({0, 2, 0});
         },
         2.5f},
        {"its object scaled",
         [](BoxCollider* b) {
             b->transform()->SetLocalScale({1, 3, 1});
         },
         1.5f},
        {"its box made taller",
         [](BoxCollider* b) {
             b->SetSize({4, 3, 4});
         },
         1.5f},
        {"its object put on a layer the ray leaves out",
         [](BoxCollider* b) { b->gameObject()->SetLayer(5); }, passes, ~(1 << 5)},
        {"made a trigger, the ray ignoring triggers", [](BoxCollider* b) { b->SetIsTrigger(true); },
         passes, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore},
        {"switched off", [](BoxCollider* b) { b->SetEnabled(false); }, passes},
        {"switched off and on again, moved in between",
         [this](BoxCollider* b) {
             b->SetEnabled(false);
             Steps(3);
             // Moved while it is out of the world, so the new place must be picked up when the
             // collider is switched on again.
             b->transform()->Translate({0, 2, 0});
             b->SetEnabled(true);
         },
         2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = Object(std::string("Parent ") + c.what, {0, 0, 0});
        // The box hangs under a parent so that one row can move it without touching its own
        // transform.
        BoxCollider* box = Object(c.what, {0, 0, 0}, parent)->AddComponent<BoxCollider>();
        box->SetSize({4, 1, 4});
        // Steps in which nothing changes give the world time to stop looking at the box; the ray
        // then confirms the starting height.
        Steps(5);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit));
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
        c.change(box);
        Steps(1);
        const bool hits =
            Physics::Raycast({0, 10, 0}, {0, -1, 0}, &hit, 20.0f, c.layerMask, c.triggers);
        if (std::isnan(c.top)) {
            EXPECT_FALSE(hits);
        } else {
            ASSERT_TRUE(hits);
            EXPECT_NEAR(hit.point.y, c.top, 1e-4f);
        }
        // Takes the box along and acts at once, so the next row can build in the same place
        // without a step in between.
        engine::Object::DestroyImmediate(parent);
    }
}

// A layer rule changed later puts every object through the broadphase again, the ground the
// world has long stopped looking at too: a ball resting on it stays on it while the rule is
// about other layers, and falls through once the ground's own layers no longer collide.
TEST_F(ColliderTest, ALayerRuleChangedLaterReachesAGroundLeftAlone) {
    Ground();
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    Steps(50);
    ASSERT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // Neither the ball nor the ground is on layer 3 or 4, so this rule must not disturb the
    // resting ball.
    World().IgnoreLayerCollision(3, 4, true);
    Steps(50);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // Both objects are on layer 0, so this rule takes the support away. In the second that follows
    // a free fall covers almost 5 m, far past the limit of -1.
    World().IgnoreLayerCollision(0, 0, true);
    Steps(50);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    World().IgnoreLayerCollision(0, 0, false);
    World().IgnoreLayerCollision(3, 4, false);
}

TEST_F(ColliderTest, MaterialsDecideBounceAndSliding) {
    // Where the two sides name different modes, one mode wins. Minimum beats Average (0.2),
    // Multiply beats Minimum (0.2 * 0.6 = 0.12) and Maximum beats Average (0.6).
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.6f, PhysicMaterialCombine::Average,
                                            PhysicMaterialCombine::Average),
                    0.4f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.6f, PhysicMaterialCombine::Minimum,
                                            PhysicMaterialCombine::Average),
                    0.2f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.6f, PhysicMaterialCombine::Multiply,
                                            PhysicMaterialCombine::Minimum),
                    0.12f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.6f, PhysicMaterialCombine::Average,
                                            PhysicMaterialCombine::Maximum),
                    0.6f);

    PhysicMaterial bouncy;
    bouncy.bounciness = 1.0f;
    // Maximum wins over the ground's own mode, so the ball's bounciness of 1 counts whatever the
    // ground has.
    bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
    PhysicMaterial dead;
    for (const auto& [material, minHeight, maxHeight] :
         {std::tuple{bouncy, 2.0f, 3.2f}, std::tuple{dead, 0.0f, 0.6f}}) {
        BoxCollider* ground = Ground();
        Rigidbody* ball = Ball("Ball", {0, 3, 0});
        ball->GetComponent<SphereCollider>()->SetMaterial(material);
        float peak = 0.0f;
        // The centre falls from 3 to 0.5 in about 0.71 s, or 36 steps. The peak is taken only
        // after that; otherwise the starting height of 3 would count and the dead ball could not
        // pass.
        Steps(40);  // down and, if bouncing, back up
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            peak = std::max(peak, ball->transform()->position().y);
        }
        EXPECT_GE(peak, minHeight);
        EXPECT_LE(peak, maxHeight);
        engine::Object::Destroy(ground->gameObject());
        engine::Object::Destroy(ball->gameObject());
        Steps(1);
    }
    // On a 30 degree slope a frictionless box slides; a rough one stays.
    for (float friction : {0.0f, 1.0f}) {
        GameObject* slope = Object("Slope", {0, 0, 0});
        slope->transform()->SetRotation(engine::Quat::Euler(30, 0, 0));
        slope->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
        // Half the slab plus half the crate, 0.5 + 0.5, measured along the slope's own up axis, so
        // the crate starts out touching it.
        GameObject* crate = Object("Crate", slope->transform()->TransformPoint({0, 1.0f, 0}));
        crate->transform()->SetRotation(slope->transform()->rotation());
        PhysicMaterial m;
        m.dynamicFriction = friction;
        // With Minimum the crate's friction of 0 wins over whatever the slope has. To stay put on
        // 30 degrees the crate needs friction above tan 30 = 0.58.
        m.frictionCombine = PhysicMaterialCombine::Minimum;
        crate->AddComponent<BoxCollider>()->SetMaterial(m);
        auto* rb = crate->AddComponent<Rigidbody>();
        Steps(30);
        float speed = engine::Vec3::Magnitude(rb->velocity());
        // Sliding freely it gains 9.81 * sin 30 per second. Over 0.58 s that makes 2.85 m/s, and
        // the tolerance covers the difference to the full 0.6 s of the 30 steps.
        if (friction == 0.0f)
            EXPECT_NEAR(speed, 9.81f * 0.5f * 0.58f, 0.5f);
        else
            EXPECT_LT(speed, 0.1f);
        engine::Object::Destroy(slope);
        engine::Object::Destroy(crate);
        Steps(1);
    }
    fw::testing::LogCapture log;
    PhysicMaterial bad;
    bad.bounciness = 2.0f;
    auto* c = StaticBox("Box", {0, 0, 0}, {1, 1, 1});
    // A bounciness above 1 is out of range, so the whole material is turned down and the box keeps
    // the one it had, whose bounciness is 0.
    c->SetMaterial(bad);
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_EQ(c->material().bounciness, 0.0f);
}

}  // namespace
}  // namespace fw::physics::testing
