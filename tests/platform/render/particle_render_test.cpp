// What a burst of particles draws, in each way particles are drawn.
#include "platform/particles/particle_system.h"

#include "render_fixture.h"

namespace fw::render {
namespace {

using engine::Vector3;

struct BurstCase {
    const char* name;
    ParticleRenderMode mode;
};

class ParticleRenderTest : public testing::RenderTest,
                           public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleRenderTest, ABurstDrawsItsParticles) {
    MakeCamera({0, 0, -8}, {0, 0, 0});
    auto* go = engine::GameObject::Create("Burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.looping = false;
    // Five seconds far outlasts the single 1/60 s frame run here, so no particle has expired when
    // they are counted.
    ps->main.startLifetime = 5.0f;
    ps->main.startSpeed = {1.0f, 2.0f};
    ps->main.startSize = 0.4f;
    ps->main.startColor = {1, 0, 0, 1};
    ps->main.randomSeed = 3;
    // With no steady emission the burst is the sole source, which lets the counts below be exact.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 40, 1, 0.01f}};
    ps->shape.shape = ParticleShape::Sphere;
    ps->shape.radius = 0.5f;
    ps->render.mode = GetParam().mode;
    if (GetParam().mode == ParticleRenderMode::Mesh) {
        ps->render.mesh = std::make_shared<Mesh>(MeshBuilder::Box(Vector3(1)));
        // Leaving the material unlit keeps the cubes pure red on whichever face is seen; shading
        // would push pixels outside the tolerance of 10 used below.
        auto material = Material::Create("Coins", {1, 0, 0});
        material->lit = false;
        ps->render.material = material;
    }
    // Playing since it was added; the burst comes out in the frame's late step, before drawing.
    Image img = Frame();
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_EQ(renderer->stats().particles, 40);
    EXPECT_EQ(renderer->stats().drawCalls, 2);  // sky and the whole burst
    int red = 0;
    // Each comparison is a bool that adds 1 or 0. The image holds 160 x 240 = 38400 pixels, so 200
    // asks for about half a percent of them.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            red += testing::ColorDistance(img.At(x, y), {255, 0, 0, 255}) < 10;
    EXPECT_GT(red, 200);
}

// The name becomes the test's suffix, so it must be unique in this list and a valid GoogleTest
// name (letters and digits).
INSTANTIATE_TEST_SUITE_P(Modes, ParticleRenderTest,
                         ::testing::Values(BurstCase{"Billboards", ParticleRenderMode::Billboard},
                                           BurstCase{"Stretched",
                                                     ParticleRenderMode::StretchedBillboard},
                                           BurstCase{"Meshes", ParticleRenderMode::Mesh}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fw::render
