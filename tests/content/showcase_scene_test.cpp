// The renderer's showcase as the program opens it: drawn in few draw calls, and showing sky,
// trees and snow.
#include "content/showcase_scene.h"
#include "platform/application.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/headless_audio.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/game_object.h"
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// Every tree, rock and coin shares a mesh with many others; what is left is the terrain's chunks,
// the bicycle's few parts, the sign, the snow and the sky.
constexpr int kShowcaseDrawCallBound = 60;

TEST(ShowcaseScene, IsDrawnInFewDrawCallsShowsSkyTreesAndSnowAndPlaysMusic) {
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
    EXPECT_GE(s.visibleRenderers, 50);
    // Shared meshes go out together: far fewer draw calls than objects drawn.
    EXPECT_LT(2 * s.drawCalls, s.visibleRenderers);
    EXPECT_GT(s.particles, 200);  // the snow
    EXPECT_GT(engine::GameObject::FindGameObjectsWithTag("Tree").size(), 500u);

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
    int green = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            render::Color32 c = img.At(x, y);
            green += c.g > c.r + 30 && c.g > c.b + 5;
        }
    EXPECT_GT(green, 2000);

    // And the music plays (heard through the recording device in tests).
    auto* audio = audio::AudioModule::Existing();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->headless(), nullptr);
    EXPECT_TRUE(audio->headless()->IsClipPlaying("bgm"));
}

}  // namespace
}  // namespace fw
