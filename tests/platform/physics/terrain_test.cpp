// Terrain height data: interpolated normals and heights, the height-field collider that matches
// them, and refused data.
#include "physics_fixture.h"

#include "platform/random.h"

#include <cmath>

namespace fw::physics::testing {
namespace {

// Builds height data from plain functions and checks that its readers agree: interpolated normals
// against calculus, sampled heights against rays cast on the collider, and balls that rest or roll
// on the surface. The height functions work in metres from the terrain's corner, while heights
// written straight into the data are fractions of its vertical size. Random points use fixed
// seeds, so a failure repeats at the same place.
class TerrainTest : public PhysicsTest {};

TEST_F(TerrainTest, InterpolatedNormalMatchesTheAnalyticNormal) {
    struct Case {
        const char* what;
        std::function<float(float, float)> h;
        // For a surface y = h(x, z) this is (-dh/dx, 1, -dh/dz). The plane's slopes 0.3 and -0.1
        // give (-0.3, 1, 0.1).
        std::function<Vector3(float, float)> normal;  // unnormalised
        // The plane has one slope everywhere, but the waves curve between samples, so they get ten
        // times the slack.
        float tolerance;                              // radians
    };
    const float k = 0.05f, a = 4.0f;
    const Case cases[] = {
        {"tilted plane", [](float x, float z) { return 40.0f + 0.3f * x - 0.1f * z; },
         [](float, float) { return Vector3(-0.3f, 1.0f, 0.1f); }, 1e-3f},
        {"waves", [&](float x, float z) { return 20.0f + a * std::sin(k * x) * std::cos(k * z); },
         [&](float x, float z) {
             return Vector3(-a * k * std::cos(k * x) * std::cos(k * z), 1.0f,
                            a * k * std::sin(k * x) * std::sin(k * z));
         },
         0.01f},
    };
    const Vector3 size{200, 150, 300};  // every height within 0 ... 150 m
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = MakeTerrainData(201, 301, size, c.h);  // 1 m cells
        engine::Random::InitState(7);
        for (int i = 0; i < 200; ++i) {
            // Staying 2% off the border keeps points at least 4 m, or four cells, inside, where
            // each sample used has neighbours on both sides.
            float u = engine::Random::Range(0.02f, 0.98f), v = engine::Random::Range(0.02f, 0.98f);
            Vector3 got = data->GetInterpolatedNormal(u, v);
            Vector3 want = engine::Vec3::Normalized(c.normal(u * size.x, v * size.z));
            EXPECT_NEAR(engine::Vec3::Magnitude(got), 1.0f, 1e-5f);
            // Rounding can push the dot product just above 1, where acos would return NaN and fail
            // the comparison.
            EXPECT_LT(std::acos(std::min(1.0f, glm::dot(got, want))), c.tolerance)
                << "at " << u << ", " << v;
        }
    }
    // A normal in the middle of a cell blends its corners: with one raised sample the normal
    // halfway between it and its neighbour leans away from it by half as much.
    auto bump = std::make_shared<TerrainData>();
    // Five samples over 4 m make 1 m cells, so u = 0.5 is sample 2, 0.75 is sample 3 and 0.625
    // lies midway.
    bump->SetHeightmapResolution(5);
    bump->SetSize({4, 1, 4});
    bump->SetHeight(2, 2, 0.5f);
    Vector3 atPeak = bump->GetInterpolatedNormal(0.5f, 0.5f);
    // The peak's neighbours are equally low on both sides, so their slopes cancel and the normal
    // has no sideways part.
    EXPECT_NEAR(atPeak.x, 0.0f, 1e-6f);
    Vector3 beside = bump->GetInterpolatedNormal(0.75f, 0.5f);  // at sample (3, 2)
    Vector3 between = bump->GetInterpolatedNormal(0.625f, 0.5f);
    EXPECT_GT(beside.x, 0.0f);
    EXPECT_NEAR(engine::Vec3::Normalized(atPeak + beside).x, between.x, 1e-5f);
}

TEST_F(TerrainTest, SampleHeightLiesOnTheColliderSurface) {
    auto hills = [](float x, float z) {
        return 30.0f + 8.0f * std::sin(x * 0.07f) * std::cos(z * 0.04f) + 0.02f * z;
    };
    Vector3 origin{-100, -20, 50};
    GameObject* go =
        MakeTerrain("Terrain", origin, MakeTerrainData(65, 129, {256, 60, 512}, hills));
    auto* terrain = go->GetComponent<Terrain>();
    engine::Random::InitState(3);
    for (int i = 0; i < 300; ++i) {
        Vector3 p{origin.x + engine::Random::Range(0.0f, 256.0f), 0,
                  origin.z + engine::Random::Range(0.0f, 512.0f)};
        RaycastHit hit;
        // The four corners of a 4 m cell need not lie in one plane. A smooth blend of them could
        // differ from the collider's triangles by several centimetres here, so SampleHeight has to
        // follow the same triangles to stay within 2 mm.
        ASSERT_TRUE(Physics::Raycast({p.x, 200, p.z}, {0, -1, 0}, &hit, 500.0f));
        EXPECT_EQ(hit.collider, go->GetComponent<TerrainCollider>());
        // Heights are relative to the terrain's position.
        EXPECT_NEAR(terrain->SampleHeight(p) + origin.y, hit.point.y, 2e-3f) << p.x << ", " << p.z;
    }
    // Outside the terrain the edge height applies; normalised coordinates follow the origin.
    engine::Vector2 uv = terrain->NormalisedPosition(origin + Vector3(64, 0, 128));
    EXPECT_NEAR(uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(uv.y, 0.25f, 1e-6f);
    // Ten metres outside along x is held to the edge, which gives the corner's own height.
    EXPECT_NEAR(terrain->SampleHeight(origin + Vector3(-10, 0, 0)), terrain->SampleHeight(origin),
                1e-5f);
    EXPECT_EQ(Terrain::activeTerrain(), terrain);
}

TEST_F(TerrainTest, TheColliderFollowsChangedHeights) {
    auto data = MakeTerrainData(33, 33, {32, 10, 32}, [](float, float) { return 2.0f; });
    GameObject* go = MakeTerrain("Terrain", {0, 0, 0}, data);
    // The ball drops half a metre and rests with its centre one radius above the 2 m ground, at
    // 2.5.
    Rigidbody* ball = Ball("Ball", {16, 3, 16});
    Steps(60);
    EXPECT_NEAR(ball->transform()->position().y, 2.5f, 0.02f);
    std::vector<float> raised(33 * 33, 0.5f);  // 5 m
    // The terrain already holds this data; changing it in place must reach both the collider and
    // SampleHeight without rebuilding the object.
    ASSERT_TRUE(data->SetHeights(raised));
    // At its old height the ball would now be under the 5 m surface, so it is lifted to fall onto
    // the new one.
    ball->transform()->SetPosition({16, 6, 16});
    Steps(60);
    EXPECT_NEAR(ball->transform()->position().y, 5.5f, 0.02f);
    EXPECT_NEAR(go->GetComponent<Terrain>()->SampleHeight({3, 0, 3}), 5.0f, 1e-5f);
}

TEST_F(TerrainTest, ABallRollsOverBumpsWithoutLosingTheGround) {
    // Gentle waves: the ground contact must hold, not flicker from triangle to triangle.
    auto waves = [](float x, float z) {
        return 20.0f + 0.6f * std::sin(x * 0.2f) + 0.6f * std::sin(z * 0.15f) - 0.1f * z;
    };
    MakeTerrain("Terrain", {0, 0, 0}, MakeTerrainData(81, 161, {80, 40, 320}, waves));
    // The extra 0.01 leaves a small gap under the radius of 0.5, so the ball starts clear of the
    // ground and touches down once.
    Rigidbody* ball = Ball("Ball", {40.3f, waves(40.3f, 10.0f) + 0.51f, 10.0f});
    ball->SetVelocity({0.5f, 0, 4});
    auto* log = Recorder(ball->gameObject());
    Steps(200);
    // One enter and no exit over 200 steps means the contact survived each crossing from one
    // triangle to the next.
    EXPECT_EQ(log->Count(ContactRecorder::Kind::CollisionEnter), 1);
    EXPECT_EQ(log->Count(ContactRecorder::Kind::CollisionExit), 0);
    EXPECT_GT(ball->transform()->position().z, 20.0f);  // it did roll over several bumps
}

TEST_F(TerrainTest, BadDataIsRefused) {
    TerrainData data;
    data.SetHeightmapResolution(9);
    fw::testing::LogCapture log;
    // A 9 by 9 grid needs 81 values. Ten are too few, and the next call has the right count but
    // holds NaN.
    EXPECT_FALSE(data.SetHeights(std::vector<float>(10, 0.5f)));
    EXPECT_FALSE(data.SetHeights(std::vector<float>(81, std::nanf(""))));
    data.SetHeightmapResolution(1);
    data.SetSize({10, -1, 10});
    EXPECT_EQ(log.Count("refused"), 4);
    // Refused calls must leave the earlier state whole: the width of 9, the zero heights and the
    // default size.
    EXPECT_EQ(data.heightmapWidth(), 9);
    EXPECT_EQ(data.GetHeight(4, 4), 0.0f);
    EXPECT_EQ(data.size(), Vector3(1000, 600, 1000));
    // A NaN coordinate yields straight up instead of spreading NaN to the caller.
    EXPECT_EQ(data.GetInterpolatedNormal(std::nanf(""), 0.5f), Vector3(0, 1, 0));
}

}  // namespace
}  // namespace fw::physics::testing
