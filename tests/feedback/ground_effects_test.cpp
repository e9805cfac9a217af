// What rides along on the ground under a rider, driven by the player loop over a real terrain:
// the blob shadow lies on the slope under its rider and fades as the rider leaves the ground;
// the wheel's snow spray grows with the speed over the ground and stops in the air; the rivals'
// one shared spray throws snow only from the wheels near the camera, by the same rules.
#include "testkit/engine_fixture.h"

#include "contracts/game/layers_and_tags.h"
#include "feedback/decorations/blob_shadow.h"
#include "feedback/decorations/rival_spray.h"
#include "feedback/decorations/spray_wheel.h"
#include "feedback/decorations/wheel_spray.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/terrain.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fw {
namespace {

using engine::Vector3;

// A slope 200 m square rising 0.25 m for every metre along z: the ground at z is 0.25 z.
class GroundEffectsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto data = std::make_shared<physics::TerrainData>();
        constexpr int n = 21;
        data->SetHeightmapResolution(n, n);
        data->SetSize({200.0f, 50.0f, 200.0f});
        std::vector<float> heights(n * n);
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) heights[z * n + x] = static_cast<float>(z) / (n - 1);
        data->SetHeights(heights);
        Make("Terrain")->AddComponent<physics::Terrain>()->SetTerrainData(data);
    }
    static float Ground(float z) { return 0.25f * z; }
};

TEST_F(GroundEffectsTest, TheShadowLiesOnTheSlopeUnderItsRiderAndFadesAsItLeavesTheGround) {
    engine::GameObject* rider = Make("Rider");
    BlobShadow* shadow = BlobShadow::Attach(*rider, 1.8f, 0.8f, 0.5f);
    auto* renderer = shadow->GetComponent<render::MeshRenderer>();
    struct Case {
        float above;  // metres over the ground
        float alpha;
    };
    for (const Case& c : {Case{0.0f, 1.0f}, Case{2.0f, 0.53f}, Case{6.0f, 0.0f}}) {
        SCOPED_TRACE(c.above);
        rider->transform()->SetPosition({20.0f, Ground(80.0f) + c.above, 80.0f});
        Frames(1);
        const Vector3 at = shadow->transform()->position();
        // Half a metre ahead of the rider (it faces +z), just over the ground there.
        EXPECT_NEAR(at.z, 80.5f, 1e-3f);
        EXPECT_NEAR(at.y, Ground(80.5f) + BlobShadow::kLift, 0.02f);
        // Measured from the ground under the patch, an eighth of a metre above the rider's.
        EXPECT_NEAR(renderer->color().a, c.alpha, 0.04f);
        // Turned with the slope: its up is the ground's normal, leaning back towards -z.
        const Vector3 up = shadow->transform()->rotation() * Vector3(0, 1, 0);
        EXPECT_NEAR(up.z, -0.25f / std::sqrt(1.0f + 0.0625f), 0.01f);
    }
}

TEST_F(GroundEffectsTest, TheSprayGrowsWithTheSpeedAndStopsInTheAir) {
    struct Case {
        const char* what;
        float speed;  // m/s along z
        float above;  // metres over the ground
    };
    const Case cases[] = {{"slow", 3.0f, 0.0f},
                          {"at a run", 12.0f, 0.0f},
                          {"flat out", 30.0f, 0.0f},
                          {"flat out in the air", 30.0f, 2.0f}};
    std::vector<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* rider = Make("Rider");
        WheelSpray* spray = WheelSpray::Attach(*rider, {0.0f, 0.0f, 0.0f});
        auto* particles = spray->GetComponent<render::ParticleSystem>();
        const float dt = 1.0f / 60.0f;
        face->SetFrameTime(dt);
        int emitted = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const float z = 40.0f + c.speed * dt * static_cast<float>(frame);
            rider->transform()->SetPosition({0.0f, Ground(z) + c.above, z});
            Frames(1);
            emitted = std::max(emitted, particles->particleCount());
        }
        EXPECT_NEAR(spray->speed(), c.speed, 0.1f * c.speed);
        counts.push_back(emitted);
        engine::GameObject::Destroy(rider);
        Frames(1);
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 3 * counts[1]);
    EXPECT_EQ(counts[3], 0);
}

// Rivals riding down the slope beside each other (along z, a metre a frame at 60 m/s), the camera
// following a few metres behind the first. Each case is one rival; its snow is what lies within
// two metres across of its line.
TEST_F(GroundEffectsTest, TheRivalsNearTheCameraThrowSnowByTheirSpeedFromOneSystem) {
    struct Rider {
        const char* what;
        float x;      // metres across from the camera
        float speed;  // m/s along z
        float above;  // metres over the ground
    };
    const Rider riders[] = {
        {"at a run", 4.0f, 12.0f, 0.0f},      {"flat out", -4.0f, 30.0f, 0.0f},
        {"slow", 10.0f, 3.0f, 0.0f},          {"in the air", -10.0f, 30.0f, 2.0f},
        {"out of reach", 60.0f, 30.0f, 0.0f}, {"knocked off", 20.0f, 30.0f, 0.0f}};
    engine::GameObject* camera = Make("Camera");
    camera->SetTag(TrackTags::kMainCamera);
    RivalSpray* spray = RivalSpray::Attach(*Make("Track"));
    auto* particles = spray->GetComponent<render::ParticleSystem>();
    std::vector<engine::GameObject*> bikes;
    for (const Rider& r : riders) {
        bikes.push_back(Make(r.what));
        SprayWheel::Attach(*bikes.back(), {0.0f, 0.0f, 0.0f});
    }
    const float dt = 1.0f / 60.0f;
    face->SetFrameTime(dt);
    std::vector<int> thrown(std::size(riders), 0);
    for (int frame = 0; frame < 60; ++frame) {
        // The last rider is knocked off after a few frames: its bicycle is put away.
        if (frame == 2) bikes.back()->SetActive(false);
        const float t = dt * static_cast<float>(frame);
        camera->transform()->SetPosition(
            {80.0f, Ground(30.0f + 30.0f * t) + 3.0f, 30.0f + 30.0f * t});
        for (std::size_t i = 0; i < bikes.size(); ++i) {
            const float z = 36.0f + riders[i].speed * t;
            bikes[i]->transform()->SetPosition(
                {80.0f + riders[i].x, Ground(z) + riders[i].above, z});
        }
        Frames(1);
        std::vector<int> now(std::size(riders), 0);
        for (const render::Particle& p : particles->particles())
            for (std::size_t i = 0; i < bikes.size(); ++i)
                if (std::fabs(p.position.x - 80.0f - riders[i].x) < 2.0f) ++now[i];
        for (std::size_t i = 0; i < now.size(); ++i) thrown[i] = std::max(thrown[i], now[i]);
    }
    EXPECT_GT(thrown[0], 0) << riders[0].what;
    EXPECT_GT(thrown[1], 3 * thrown[0]) << riders[1].what;
    for (std::size_t i = 2; i < std::size(riders); ++i) EXPECT_EQ(thrown[i], 0) << riders[i].what;
    EXPECT_LE(particles->particleCount(), spray->maxParticles);
}

}  // namespace
}  // namespace fw
