// The renderer on a phone's OpenGL ES 3.0 draws what it draws on desktop OpenGL 3.3 core: the
// same scene, rendered once through each kind of context, gives the same picture within the
// rounding of two shader compilers.
#include "render_fixture.h"

#include <algorithm>

namespace fw::render::testing {
namespace {

class GlesTest : public RenderTest {
public:
    // Sky gradient, fog, a sun, lit and unlit boxes and a billboard-free ground.
    void BuildScene() {
        RenderSettings& s = renderer->settings;
        s.fogMode = FogMode::Linear;
        s.fogStart = 4.0f;
        s.fogEnd = 30.0f;
        s.fogColor = {0.8f, 0.85f, 0.9f};
        s.skyTop = {0.2f, 0.4f, 0.9f};
        s.skyHorizon = {0.8f, 0.85f, 0.9f};
        s.skyBottom = {0.9f, 0.9f, 0.9f};
        s.ambientSky = s.ambientGround = {0.3f, 0.3f, 0.3f};
        auto* sun = engine::GameObject::Create("Sun");
        sun->transform()->SetRotation(engine::Quat::Euler(50, 30, 0));
        sun->AddComponent<Light>()->SetIntensity(1.0f);
        MakeCamera({0, 4, -8}, {0, 0, 4});
        MakeBox({0, -0.5f, 10}, {30, 1, 30}, {0.95f, 0.95f, 1.0f}, true);
        MakeBox({-1.5f, 1, 2}, {2, 2, 2}, {0.9f, 0.3f, 0.2f}, true);
        MakeBox({2, 0.5f, 6}, {1, 1, 1}, {0.2f, 0.7f, 0.3f}, false);
        MakeBox({0, 2, 20}, {4, 4, 4}, {0.3f, 0.3f, 0.8f}, true);
    }
};

TEST_F(GlesTest, TheSameFrameOnOpenGlEsAsOnDesktopOpenGl) {
    BuildScene();
    const Image desktop = Frame();
    TearDown();
    Open(true);
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->glVersion().find("OpenGL ES"), std::string::npos) << face->glVersion();
    BuildScene();
    const Image phone = Frame();
    ASSERT_EQ(desktop.Width(), phone.Width());
    ASSERT_EQ(desktop.Height(), phone.Height());
    int worst = 0, off = 0;
    for (int y = 0; y < desktop.Height(); ++y)
        for (int x = 0; x < desktop.Width(); ++x) {
            const int d = ColorDistance(desktop.At(x, y), phone.At(x, y));
            worst = std::max(worst, d);
            off += d > 3 ? 1 : 0;
        }
    // Edges may round to the neighbouring pixel; colours within a few steps of 255 elsewhere.
    EXPECT_LE(off, desktop.Width() * desktop.Height() / 200) << "worst " << worst;
    RecordProperty("worst_difference", worst);
    RecordProperty("pixels_off", off);
}

}  // namespace
}  // namespace fw::render::testing
