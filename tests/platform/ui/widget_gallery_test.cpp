// The widget gallery rendered by the software rasteriser: every language's line comes out in
// real glyphs (no missing-glyph boxes), Arabic right to left with joined letters, and the
// picture shows the panel, the fill, the buttons and the clipped list.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/ui_gallery.h"
#include "platform/ui/button.h"
#include "platform/ui/font_library.h"
#include "platform/ui/label.h"
#include "platform/ui/software_ui_renderer.h"
#include "platform/ui/ui_module.h"
#include "testkit/engine_fixture.h"

namespace fw::ui {
namespace {

using render::Color32;

char32_t DecodeAt(const std::string& s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return c;
    if ((c >> 5) == 0x6) return ((c & 0x1Fu) << 6) | (b(i + 1) & 0x3Fu);
    if ((c >> 4) == 0xE)
        return ((c & 0x0Fu) << 12) | ((b(i + 1) & 0x3Fu) << 6) | (b(i + 2) & 0x3Fu);
    return ((c & 0x07u) << 18) | ((b(i + 1) & 0x3Fu) << 12) | ((b(i + 2) & 0x3Fu) << 6) |
           (b(i + 3) & 0x3Fu);
}

class GalleryTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        ui = &app->Module<UIModule>();
        content::BuildUiGallery();
        Frames(2);
        renderer.Draw(ui->DrawList());
    }
    Label* LabelNamed(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<Label>() : nullptr;
    }
    Color32 At(engine::Vector2 ui) const {
        return renderer.Target().At(static_cast<int>(ui.x + 414.0f),
                                    1791 - static_cast<int>(ui.y + 896.0f));
    }
    UIModule* ui = nullptr;
    SoftwareUIRenderer renderer;
};

TEST_F(GalleryTest, EveryLanguageIsDrawnInRealGlyphs) {
    const render::Image& img = renderer.Target();
    ASSERT_EQ(img.Width(), 828);
    ASSERT_EQ(img.Height(), 1792);
    img.WritePng("ui_gallery.png");  // for a look by eye: in the test's working folder

    for (const content::GallerySample& s : content::UiGallerySamples()) {
        SCOPED_TRACE(s.language);
        Label* l = LabelNamed(content::GalleryLabelName(s));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->MissingGlyphs(), 0);
        EXPECT_GE(l->DrawnGlyphs(), 6);
        for (const TextLine& line : l->Layout().lines)
            for (const ShapedGlyph& g : line.glyphs) {
                EXPECT_NE(g.glyph, 0u) << "a missing-glyph box";
            }
        // The dark text is on the light panel where the label stands.
        auto c = l->ScreenCorners();
        int ink = 0;
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[1].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
                Color32 p = img.At(x, 1791 - y);
                ink += (p.r < 120 && p.g < 150) ? 1 : 0;
            }
        EXPECT_GT(ink, 150);
    }
}

TEST_F(GalleryTest, ArabicRunsRightToLeftWithJoinedLetters) {
    const content::GallerySample& arabic = content::UiGallerySamples().back();
    ASSERT_STREQ(arabic.language, "Arabic");
    Label* l = LabelNamed(content::GalleryLabelName(arabic));
    ASSERT_NE(l, nullptr);
    const TextLayout& layout = l->Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    const TextLine& line = layout.lines[0];
    EXPECT_TRUE(line.rightToLeft);
    // Natural alignment puts the line at the right of its 720-unit box.
    EXPECT_NEAR(line.x + line.width, 720.0f, 2.0f);
    // Visual order is the reverse of the text's: clusters fall from left to right.
    ASSERT_GE(line.glyphs.size(), 10u);
    EXPECT_GT(line.glyphs.front().cluster, line.glyphs.back().cluster);
    // Joined letters take other glyphs than the same letters standing alone.
    FontLibrary& fonts = ui->Fonts();
    const std::string& text = l->PlainText();
    int letters = 0, joined = 0;
    for (const ShapedGlyph& g : line.glyphs) {
        char32_t c = DecodeAt(text, g.cluster);
        if (c < 0x0621 || c > 0x064A) continue;
        ++letters;
        joined += g.glyph != fonts.GlyphIndex(g.font, c) ? 1 : 0;
    }
    EXPECT_GE(letters, 15);
    EXPECT_GE(joined, letters / 2);
}

TEST_F(GalleryTest, ThePictureShowsTheWidgets) {
    const render::Image& img = renderer.Target();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < img.Height(); y += 3)
        for (int x = 0; x < img.Width(); x += 3) {
            Color32 p = img.At(x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    EXPECT_GT(colours.size(), 300u);  // far from blank

    // The radial fill covers 72% clockwise from twelve o'clock: gold at three and at half past
    // seven, the navy dial showing at ten and just left of twelve.
    const Color32 right = At({-250 + 62, -300}), lowerLeft = At({-250 - 44, -300 - 44});
    const Color32 ten = At({-250 - 54, -300 + 31}), topLeft = At({-250 - 20, -300 + 59});
    EXPECT_GT(right.r, 200);
    EXPECT_LT(right.b, 120);
    EXPECT_GT(lowerLeft.r, 200);
    EXPECT_LT(ten.r, 100);
    EXPECT_LT(topLeft.r, 100);
    // The list is clipped at its panel: below it, only the sky.
    const Color32 sky = At({0, -870});
    EXPECT_EQ(sky, (Color32{189, 227, 250, 255}));
    // The sliced panel is white inside its border.
    EXPECT_GT(At({370, 418}).r, 230);
    EXPECT_GT(ui->DrawList().commands.size(), 2u);
}

TEST_F(GalleryTest, ThePlayButtonCounts) {
    Label* clicks = LabelNamed("Clicks");
    ASSERT_NE(clicks, nullptr);
    for (int i = 0; i < 2; ++i) {
        face->PointerDown({414 - 292, 896 - 110});
        face->PointerUp({414 - 292, 896 - 110});
        Frames(1);
    }
    EXPECT_EQ(clicks->Text(), "Clicks: 2");
    // The disabled one does nothing.
    auto* locked = engine::GameObject::Find("Locked")->GetComponent<Button>();
    EXPECT_EQ(locked->State(), ButtonState::Disabled);
}

}  // namespace
}  // namespace fw::ui
