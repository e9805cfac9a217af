// What the toolkit draws: order by depth, sprite geometry (simple, sliced, filled), clipping,
// particles on the screen, and the software rasteriser that turns the draw list into pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/ui/software_ui_renderer.h"
#include "platform/ui/ui_particles.h"
#include "platform/ui/view_layout.h"
#include "platform/ui/view_loader.h"
#include "widget_fixture.h"

namespace fw::ui {
namespace {

using render::Color32;

class DrawTest : public UITest {
public:
    // Builds the frame and rasterises it onto black.
    void Render() {
        Frames(1);
        renderer.clearColor = Color32{0, 0, 0, 255};
        renderer.Draw(ui->DrawList());
    }
    // The pixel that holds a point of UI space.
    Color32 At(float x, float y) const {
        int col = static_cast<int>(std::floor(x + 414.0f));
        int row = 1791 - static_cast<int>(std::floor(y + 896.0f));
        return renderer.Target().At(col, row);
    }
    Sprite* AddSprite(const std::string& name, const std::string& sprite, int w, int h, float x = 0,
                      float y = 0, int depth = 0) {
        auto* s = AddWidget<Sprite>(name, nullptr, w, h, x, y, depth);
        s->SetSpriteName(sprite);
        return s;
    }
    SoftwareUIRenderer renderer;
};

const Color32 kRedPx{255, 0, 0, 255}, kGreenPx{0, 255, 0, 255}, kBluePx{0, 0, 255, 255};
const Color32 kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

TEST_F(DrawTest, HigherDepthIsDrawnOverLowerWhateverTheHierarchyOrder) {
    AddSprite("Top", "red", 100, 100, 0, 0, 3);
    AddSprite("Bottom", "white", 100, 100, 30, 0, 1);
    AddSprite("Middle", "frame", 100, 100, 60, 0, 2);
    Render();
    EXPECT_EQ(At(10, 0), kRedPx);    // all three overlap: the highest depth shows
    EXPECT_EQ(At(70, 0), kGreenPx);  // Middle (its green centre) over Bottom
    EXPECT_EQ(At(-20, 0), kRedPx);
    EXPECT_EQ(At(95, 0), kBluePx);  // only Middle, its stretched border
    // Triangles are listed bottom first: the white sprite's quad leads.
    const UIDrawList& list = ui->DrawList();
    ASSERT_EQ(list.vertices.size() % 4, 0u);
    EXPECT_EQ(list.vertices[0].uv, engine::Vector2(0, 16));  // "white": texels (0, 12)..(4, 16)
    EXPECT_EQ(list.commands.size(), 1u);                     // one texture, one clip: one command
}

TEST_F(DrawTest, SlicedSpritesKeepTheirBordersAndStretchTheMiddle) {
    AddSprite("Sliced", "frame", 100, 60)->SetType(SpriteType::Sliced);
    Render();
    EXPECT_EQ(ui->DrawList().TriangleCount(), 18u);  // nine quads
    // Two-unit borders whatever the size: the edge columns and rows are blue, the rest green.
    EXPECT_EQ(At(-49.5f, 0), kBluePx);
    EXPECT_EQ(At(-48.5f, 0), kBluePx);
    EXPECT_EQ(At(-47.5f, 0), kGreenPx);
    EXPECT_EQ(At(49.5f, 0), kBluePx);
    EXPECT_EQ(At(47.5f, 0), kGreenPx);
    EXPECT_EQ(At(0, 29.5f), kBluePx);
    EXPECT_EQ(At(0, 27.5f), kGreenPx);
    EXPECT_EQ(At(0, -29.5f), kBluePx);
    EXPECT_EQ(At(30, -20), kGreenPx);

    // Stretched as a simple sprite, the border grows with the widget instead.
    AddSprite("Simple", "frame", 100, 60, 0, 200);
    Render();
    EXPECT_EQ(At(-40, 200), kBluePx);  // 2 of 8 texels = a quarter of the width
    EXPECT_EQ(At(-20, 200), kGreenPx);
}

TEST_F(DrawTest, SlicedBordersShrinkWhenTheWidgetIsSmallerThanThem) {
    auto* s = AddSprite("Tiny", "frame", 2, 40);
    s->SetType(SpriteType::Sliced);
    s->fillCenter = false;
    Render();
    EXPECT_EQ(At(-0.5f, 0), kBluePx);
    EXPECT_EQ(At(0.5f, 0), kBluePx);
    EXPECT_EQ(At(1.5f, 0), kBlack);
}

struct FillCase {
    const char* what;
    FillDirection direction;
    float amount;
    bool invert;
    std::vector<engine::Vector2> filled, empty;
};

TEST_F(DrawTest, FilledSpritesDrawTheirFillAmount) {
    // A 200 x 200 red sprite; probes well inside each region.
    const std::vector<FillCase> cases = {
        {"horizontal quarter",
         FillDirection::Horizontal,
         0.25f,
         false,
         {{-70, 0}},
         {{-40, 0}, {50, 0}}},
        {"horizontal from the right", FillDirection::Horizontal, 0.5f, true, {{50, 0}}, {{-50, 0}}},
        {"vertical from the bottom", FillDirection::Vertical, 0.3f, false, {{0, -80}}, {{0, -30}}},
        {"vertical from the top", FillDirection::Vertical, 0.5f, true, {{0, 50}}, {{0, -50}}},
        {"radial quarter: twelve to three",
         FillDirection::Radial360,
         0.25f,
         false,
         {{50, 50}},
         {{50, -50}, {-50, -50}, {-50, 50}}},
        {"radial three quarters",
         FillDirection::Radial360,
         0.75f,
         false,
         {{50, 50}, {50, -50}, {-50, -50}},
         {{-50, 50}}},
        {"radial eighth stops at the corner",
         FillDirection::Radial360,
         0.125f,
         false,
         {{30, 80}},
         {{80, 30}}},
        {"radial quarter anticlockwise",
         FillDirection::Radial360,
         0.25f,
         true,
         {{-50, 50}},
         {{50, 50}, {50, -50}}},
        {"radial full",
         FillDirection::Radial360,
         1.0f,
         false,
         {{50, 50}, {50, -50}, {-50, -50}, {-50, 50}, {-5, 95}},
         {}},
        {"nothing", FillDirection::Radial360, 0.0f, false, {}, {{50, 50}, {-50, -50}}},
    };
    auto* s = AddSprite("Fill", "red", 200, 200);
    s->SetType(SpriteType::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        s->SetFillDirection(c.direction);
        s->SetFillAmount(c.amount);
        s->invert = c.invert;
        Render();
        for (auto p : c.filled) EXPECT_EQ(At(p.x, p.y), kRedPx) << p.x << ", " << p.y;
        for (auto p : c.empty) EXPECT_EQ(At(p.x, p.y), kBlack) << p.x << ", " << p.y;
    }
}

TEST_F(DrawTest, AClippingPanelCutsItsChildrenAtItsEdges) {
    auto* panel = AddWidget<Panel>("Window", nullptr, 100, 100, 0, 0, 0);
    panel->clipping = Clipping::Clip;
    auto* inside = AddWidget<Sprite>("Wide", panel->transform(), 300, 50);
    inside->SetSpriteName("red");
    auto* outer = AddWidget<Panel>("Outer", nullptr, 60, 300, 0, 200, 0);
    outer->clipping = Clipping::Clip;
    auto* inner = AddWidget<Panel>("Inner", outer->transform(), 300, 60, 0, 0, 0);
    inner->clipping = Clipping::Clip;
    AddWidget<Sprite>("Both", inner->transform(), 400, 400)->SetSpriteName("white");
    Render();
    EXPECT_EQ(At(45, 0), kRedPx);
    EXPECT_EQ(At(55, 0), kBlack);
    EXPECT_EQ(At(-55, 0), kBlack);
    // Nested clipping keeps what both panels let through: 60 x 60.
    EXPECT_EQ(At(25, 225), kWhite);
    EXPECT_EQ(At(35, 200), kBlack);
    EXPECT_EQ(At(0, 235), kBlack);
}

TEST_F(DrawTest, RotatedAndScaledWidgetsAreDrawnTurned) {
    auto* s = AddSprite("Needle", "white", 200, 20);
    s->transform()->SetLocalEulerAngles({0, 0, 90});
    s->transform()->SetLocalScale({1, 2, 1});
    Render();
    EXPECT_EQ(At(0, 90), kWhite);
    EXPECT_EQ(At(15, 0), kWhite);  // 20 units scaled by 2, now across x
    EXPECT_EQ(At(25, 0), kBlack);
    EXPECT_EQ(At(0, 110), kBlack);
}

TEST_F(DrawTest, LayoutParticlesAreDrawnAsSpritesWhereTheyAreOnlyOnTheScreenAndFadeWithIt) {
    const auto doc = nlohmann::json::parse(R"json({
      "name": "Effects", "children": [
        {"name": "Sparks", "type": "Particles", "sprite": "red", "width": 300, "height": 300,
         "position": [100, 50], "playOnAwake": false, "rate": 0, "shape": "Point",
         "speed": 0, "size": 10, "lifetime": 5}]})json");
    engine::GameObject* view = ViewLoader::Build(doc, "test/Effects", rootObject->transform());
    ASSERT_TRUE(view);
    engine::GameObject* sparks = view->GetComponent<ViewLayout>()->FindObject("Sparks");
    auto* ps = sparks->GetComponent<render::ParticleSystem>();
    auto* widget = sparks->GetComponent<UIParticles>();
    ASSERT_TRUE(ps && widget);
    Render();
    EXPECT_EQ(At(100, 50), kBlack);  // nothing emitted yet
    ps->Emit(1);
    Render();
    EXPECT_EQ(At(100, 50), kRedPx);
    EXPECT_EQ(At(103, 47), kRedPx);
    EXPECT_EQ(At(107, 50), kBlack);  // 10 units across
    // A camera in the world leaves it alone: the screen draws it.
    engine::GameObject* cam = Make("Camera");
    render::DrawList world;
    render::ParticleSystem* systems[] = {ps};
    world.Build(*cam->AddComponent<render::Camera>(), {{}, systems, {}});
    EXPECT_EQ(world.counts().particles, 0);
    widget->SetAlpha(0.0f);
    Render();
    EXPECT_EQ(At(100, 50), kBlack);
}

TEST(SoftwareUIRenderer, BlendsTexturesClipsAndOwnsSharedEdgesOnce) {
    UIDrawList list;
    list.screenWidth = 8;
    list.screenHeight = 8;
    const std::uint8_t coverage[4] = {0, 255, 128, 255};  // 2 x 2
    UITexture alpha{NewTextureId(), UITextureFormat::Alpha8, 2, 2, coverage, 1};
    auto quad = [&](float x0, float y0, float x1, float y1, Color32 c, const UITexture& t,
                    UIClipRect clip, engine::Vector2 uv0, engine::Vector2 uv1) {
        UIVertex v[4] = {{{x0, y0}, {uv0.x, uv1.y}, c},
                         {{x0, y1}, {uv0.x, uv0.y}, c},
                         {{x1, y1}, {uv1.x, uv0.y}, c},
                         {{x1, y0}, {uv1.x, uv1.y}, c}};
        const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        list.Append(t, clip, v, 4, idx, 6);
    };
    const UIClipRect all{0, 0, 8, 8};
    quad(0, 0, 8, 8, {0, 0, 255, 255}, UITexture{}, all, {0, 0}, {0, 0});  // blue
    quad(0, 0, 8, 8, {255, 0, 0, 128}, UITexture{}, {0, 0, 4, 8}, {0, 0},
         {0, 0});                                                        // half red, left
    quad(4, 4, 8, 8, {255, 255, 255, 255}, alpha, all, {0, 0}, {2, 2});  // coverage
    EXPECT_EQ(list.commands.size(), 3u);
    render::Image img(8, 8);
    SoftwareUIRenderer::Rasterize(list, img);
    // Every pixel of the translucent quad blended exactly once, the diagonal too.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(img.At(x, y), (Color32{128, 0, 127, 255})) << x << "," << y;
    EXPECT_EQ(img.At(5, 5), (Color32{0, 0, 255, 255}));      // below the coverage quad
    EXPECT_EQ(img.At(7, 1), (Color32{255, 255, 255, 255}));  // coverage 255
    EXPECT_EQ(img.At(4, 1), (Color32{0, 0, 255, 255}));      // coverage 0
    EXPECT_EQ(img.At(4, 3), (Color32{128, 128, 255, 255}));  // coverage 128 of white on blue
}

}  // namespace
}  // namespace fw::ui
