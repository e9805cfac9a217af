// What a track shows from its camera at the start (SDL's offscreen driver): its own sky above
// the horizon, the riding corridor running down the slope, and the forest beside it. Each
// frame is written as a PNG next to the test's temporary files for a look.
#include "content/track/track_generator.h"
#include "content/track/track_scene_builder.h"
#include "platform/application.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fw::content {
namespace {

using engine::Color;
using engine::Vector3;

int Distance(render::Color32 a, Color b) {
    auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return std::max({std::abs(a.r - c(b.r)), std::abs(a.g - c(b.g)), std::abs(a.b - c(b.b))});
}

// How the renderer draws a surface of a colour under the track's light and fog: the colour times
// the ambient (between the ground's and the sky's by how much the face looks up) plus the sun's
// share, then faded into the fog by distance. The nearest of all ways a colour can be lit.
float NearestLit(render::Color32 pixel, Color albedo, const TrackLayout& l, float distance) {
    const Color& sky = l.light.ambient;
    Color ground(sky.r * 0.75f, sky.g * 0.75f, sky.b * 0.75f);
    float visibility =
        std::clamp((l.sky.fogEnd - distance) / (l.sky.fogEnd - l.sky.fogStart), 0.0f, 1.0f);
    float best = INFINITY;
    for (float up : {0.6f, 0.8f, 1.0f})
        for (int d = 0; d <= 10; ++d) {
            float sun = l.light.intensity * static_cast<float>(d) / 10.0f;
            auto channel = [&](float a, float amb0, float amb1, float light, float fog) {
                float lit = a * (amb0 + (amb1 - amb0) * up + light * sun);
                return fog + (lit - fog) * visibility;
            };
            Color c(channel(albedo.r, ground.r, sky.r, l.light.color.r, l.sky.fog.r),
                    channel(albedo.g, ground.g, sky.g, l.light.color.g, l.sky.fog.g),
                    channel(albedo.b, ground.b, sky.b, l.light.color.b, l.sky.fog.b));
            best = std::min(best, static_cast<float>(Distance(pixel, c)));
        }
    return best;
}

class TrackRenderTest : public ::testing::TestWithParam<const char*> {
protected:
    static constexpr int kWidth = 207;
    static constexpr int kHeight = 448;

    void SetUp() override {
        engine::SdlFace::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        o.fixedFrameTime = 1.0 / 60.0;
        auto face = engine::SdlFace::Create(o);
        ASSERT_NE(face, nullptr)
            << "no offscreen OpenGL window (is SDL_VIDEODRIVER=offscreen set?)";
        engine::Application::Options ao;
        ao.face = std::move(face);
        app = std::make_unique<engine::Application>(std::move(ao));
        RegisterTrackScenes(app->sceneManager().registry());
    }
    void TearDown() override { app.reset(); }

    std::unique_ptr<engine::Application> app;
};

TEST_P(TrackRenderTest, TheStartShowsSkyCorridorAndForest) {
    const std::string name = GetParam();
    TrackLayout layout = TrackGenerator::Generate(TrackDescription::Load(name));
    ASSERT_TRUE(app->sceneManager().LoadScene(name));
    for (int i = 0; i < 3; ++i) app->RunFrame();
    auto& renderer = render::Renderer::Get();
    ASSERT_TRUE(renderer.gpuAvailable());
    renderer.CaptureNextFrame();
    app->RunFrame();
    ASSERT_TRUE(renderer.lastCapture().has_value());
    const render::Image& image = *renderer.lastCapture();
    auto file = std::filesystem::path(::testing::TempDir()) / ("track-" + name + ".png");
    image.WritePng(file.string());
    RecordProperty("screenshot", file.string());

    const TrackPalette& p = layout.palette;
    auto* camera = render::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto pixelAt = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        int x = std::clamp(static_cast<int>(s.x), 0, image.Width() - 1);
        int y = std::clamp(image.Height() - 1 - static_cast<int>(s.y), 0, image.Height() - 1);
        return image.At(x, y);
    };

    // The top of the picture is sky: somewhere on the gradient from the horizon to the top.
    auto toSky = [&](render::Color32 c) {
        int best = 255;
        for (int i = 0; i <= 10; ++i)
            best = std::min(best, Distance(c, Color::Lerp(p.skyHorizon, p.skyTop, i / 10.0f)));
        return static_cast<float>(best);
    };
    EXPECT_LT(toSky(image.At(image.Width() / 2, 2)), 40.0f);

    Vector3 eye = camera->transform()->position();
    auto nearestFoliage = [&](render::Color32 c, float distance) {
        float best = INFINITY;
        for (const Color& f : p.foliage) best = std::min(best, NearestLit(c, f, layout, distance));
        return best;
    };

    // The lane a little ahead of the start is drawn as the groomed riding surface, lit by the
    // track's sun: nothing else comes as close.
    Vector3 ahead = layout.racingLine[4].position;
    float aheadDistance = engine::Vec3::Distance(ahead, eye);
    render::Color32 ground = pixelAt(ahead);
    Color trail = p.lane;
    float toTrail = NearestLit(ground, trail, layout, aheadDistance);
    EXPECT_LT(toTrail, 24.0f);
    EXPECT_LT(toTrail, nearestFoliage(ground, aheadDistance));

    // The nearest tree of the forest in view shows in a foliage colour where its crown is.
    const TreePlacement* nearest = nullptr;
    float best = INFINITY;
    Vector3 crown;
    for (const TreePlacement& t : layout.trees) {
        if (t.inCorridor) continue;
        Vector3 c = t.position + Vector3(0.0f, t.height * 0.5f, 0.0f);
        Vector3 s = camera->WorldToScreenPoint(c);
        float d = engine::Vec3::Distance(c, eye);
        if (s.z > 0.0f && s.x > 4 && s.x < kWidth - 4 && s.y > 4 && s.y < kHeight - 4 && d < best) {
            best = d;
            nearest = &t;
            crown = c;
        }
    }
    ASSERT_NE(nearest, nullptr);
    render::Color32 leaves = pixelAt(crown);
    EXPECT_LT(nearestFoliage(leaves, best),
              std::min({NearestLit(leaves, p.corridor, layout, best),
                        NearestLit(leaves, p.bank, layout, best),
                        NearestLit(leaves, p.hill, layout, best), toSky(leaves)}))
        << "tree at " << nearest->position.x << ", " << nearest->position.z;
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackRenderTest,
                         ::testing::Values("Track_Test", "Track_03", "Track_05", "Track_09"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             n.erase(std::remove(n.begin(), n.end(), '_'), n.end());
                             return n;
                         });

}  // namespace
}  // namespace fw::content
