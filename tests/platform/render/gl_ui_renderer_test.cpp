// The GL pass of the widget toolkit: vertex colours, coverage textures, clipping and blending
// over the 3D view, checked on the offscreen driver.
#include "platform/backends/sdl/gl_ui_renderer.h"
#include "render_fixture.h"

namespace fw::render::testing {
namespace {

class GlUIRendererTest : public RenderTest {};

ui::UIVertex V(float x, float y, Color32 c, float u = 0, float v = 0) {
    return {{x, y}, {u, v}, c};
}

void Quad(ui::UIDrawList& list, const ui::UITexture& tex, ui::UIClipRect clip, float x0, float y0,
          float x1, float y1, Color32 c, float texW = 0, float texH = 0) {
    const ui::UIVertex v[4] = {V(x0, y0, c, 0, 0), V(x1, y0, c, texW, 0), V(x1, y1, c, texW, texH),
                               V(x0, y1, c, 0, texH)};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    list.Append(tex, clip, v, 4, idx, 6);
}

TEST_F(GlUIRendererTest, DrawsColouredCoverageAndClippedQuadsOverTheScene) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    ui::UIDrawList list;
    list.screenWidth = kWidth;
    list.screenHeight = kHeight;
    const ui::UIClipRect full{0, 0, kWidth, kHeight};
    // Bottom-left red quad; a glyph-like coverage texture that is opaque on its left half only.
    Quad(list, ui::UITexture{}, full, 0, 0, 40, 40, {255, 0, 0, 255});
    static std::uint8_t coverage[4 * 4];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) coverage[y * 4 + x] = x < 2 ? 255 : 0;
    ui::UITexture glyphs{7, ui::UITextureFormat::Alpha8, 4, 4, coverage, 1};
    Quad(list, glyphs, full, 80, 0, 160, 40, {0, 255, 0, 255}, 4, 4);
    // A magenta quad over the top half clipped to a 20-pixel-high band.
    Quad(list, ui::UITexture{}, ui::UIClipRect{0, 200, kWidth, 20}, 0, 120, 160, 240,
         {255, 0, 255, 255});
    // Half-transparent white over the middle blends with what the camera drew.
    Quad(list, ui::UITexture{}, full, 0, 100, 160, 110, {255, 255, 255, 128});

    engine::GlUIRenderer pass;
    renderer->AddOverlay([&] { pass.Draw(list); });
    Image img = Frame();
    auto at = [&](int x, int yFromBottom) { return img.At(x, kHeight - 1 - yFromBottom); };
    EXPECT_LE(ColorDistance(at(20, 20), {255, 0, 0, 255}), 8);
    EXPECT_LE(ColorDistance(at(95, 20), {0, 255, 0, 255}), 8) << "covered half of the glyph";
    EXPECT_GT(ColorDistance(at(150, 20), {0, 255, 0, 255}), 100)
        << "uncovered half shows the scene";
    EXPECT_LE(ColorDistance(at(80, 210), {255, 0, 255, 255}), 8) << "inside the clip band";
    EXPECT_GT(ColorDistance(at(80, 180), {255, 0, 255, 255}), 100) << "outside the clip band";
    Color32 sky = at(80, 60), veiled = at(80, 105);
    EXPECT_GT(veiled.r, sky.r + 40) << "white at half alpha brightens the sky";
    EXPECT_LT(veiled.r, 250) << "but does not cover it";
    EXPECT_EQ(pass.drawCalls(), 4);
}

}  // namespace
}  // namespace fw::render::testing
