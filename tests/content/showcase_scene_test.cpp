// The splash's backdrop as the program opens it: a track of the game's own pipeline with the
// rider riding down its racing line, drawn in few draw calls, and showing sky, trees, the rider
// and snow while the music plays.
#include "content/showcase_scene.h"
#include "content/track/track_generator.h"
#include "platform/application.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/headless_audio.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/game_object.h"
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fw {
namespace {

// The forest, the rocks and the poles are merged per stretch of track and the coins share one
// mesh; what is left is the terrain's chunks, the bicycle's few parts, the sign, the snow and
// the sky.
constexpr int kShowcaseDrawCallBound = 60;

TEST(ShowcaseScene, IsDrawnInFewDrawCallsShowsTrackRiderSkyTreesAndSnowAndPlaysMusic) {
    engine::SdlFace::Options o;
    o.vsync = false;
    o.fixedFrameTime = 1.0 / 60.0;
    auto face = engine::SdlFace::Create(o);
    ASSERT_NE(face, nullptr);
    engine::Application::Options ao;
    ao.face = std::move(face);
    engine::Application app(std::move(ao));
    app.sceneManager().registry().Register(kShowcaseSceneName, 0, BuildShowcaseScene);
    app.sceneManager().LoadScene(0);
    auto& renderer = render::Renderer::Get();
    app.Run(119);
    renderer.CaptureNextFrame();
    app.RunFrame();

    const render::FrameStats& s = renderer.stats();
    EXPECT_LE(s.drawCalls, kShowcaseDrawCallBound);
    RecordProperty("drawCalls", s.drawCalls);
    RecordProperty("triangles", static_cast<int>(s.triangles));
    EXPECT_GT(s.particles, 200);  // the snow

    // The track is the one its description generates: the forest stands beside the piste, and
    // the rider, ridden on from the start, is on its terrain on the racing line.
    EXPECT_GT(engine::GameObject::FindGameObjectsWithTag("Tree").size(), 100u);
    const content::TrackLayout layout =
        content::TrackGenerator::Generate(ShowcaseTrackDescription());
    engine::GameObject* bike = engine::GameObject::Find("Bicycle");
    ASSERT_NE(bike, nullptr);
    const engine::Vector3 at = bike->transform()->position();
    EXPECT_GT(at.z, 15.0f);
    EXPECT_NEAR(at.y, layout.terrain.SurfaceHeight(at.x, at.z), 0.01f);
    EXPECT_LT(std::fabs(layout.Corridor(at).offset), 0.3f);

    ASSERT_TRUE(renderer.lastCapture().has_value());
    const render::Image& img = *renderer.lastCapture();
    EXPECT_EQ(img.Width(), 414);
    EXPECT_EQ(img.Height(), 896);
    // Blue sky above, white snow below, green trees somewhere between.
    render::Color top = img.MeanColor(0, 0, img.Width(), 40);
    EXPECT_GT(top.b, top.r + 0.05f);
    render::Color bottom = img.MeanColor(0, img.Height() - 120, img.Width(), 120);
    EXPECT_GT(bottom.r, 0.75f);
    EXPECT_GT(bottom.b, 0.85f);
    int green = 0, jacket = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            render::Color32 c = img.At(x, y);
            green += c.g > c.r + 30 && c.g > c.b + 5;
            // The rider's blue jacket, in the middle of the picture.
            const bool middle = x > img.Width() / 4 && x < img.Width() * 3 / 4 &&
                                y > img.Height() / 3 && y < img.Height() * 2 / 3;
            jacket += middle && c.r < 60 && c.g > 90 && c.b > 140;
        }
    EXPECT_GT(green, 2000);
    EXPECT_GT(jacket, 500);
    RecordProperty("jacketPixels", jacket);

    // And the music plays (heard through the recording device in tests).
    auto* audio = audio::AudioModule::Existing();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->headless(), nullptr);
    EXPECT_TRUE(audio->headless()->IsClipPlaying("bgm"));
}

}  // namespace
}  // namespace fw
