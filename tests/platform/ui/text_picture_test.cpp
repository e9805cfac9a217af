#include <gtest/gtest.h>

#include <string>

#include "platform/ui/glyph_atlas.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text_picture.h"
#include "platform/ui/text_shaper.h"
#include "text_test_fonts.h"

namespace fw::ui {
namespace {

struct Ink {
    int pixels = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

// Where the text's own colour landed (the shadow is left out: it is black).
Ink TextInk(const render::Image& image) {
    Ink ink;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const render::Color32 c = image.At(x, y);
            if (c.a < 128 || c.r < 200) continue;
            ++ink.pixels;
            ink.minX = std::min(ink.minX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxX = std::max(ink.maxX, x);
            ink.maxY = std::max(ink.maxY, y);
        }
    return ink;
}

class TextPictureTest : public ::testing::TestWithParam<const char*> {
protected:
    FontLibrary& fonts = TestFonts();
    TextShaper shaper{fonts};
    GlyphAtlas glyphs{fonts};
};

// Names over the riders come in every script the game writes; each must be drawn whole inside
// its picture, inside the padding, never cut at an edge.
TEST_P(TextPictureTest, TextOfEveryScriptIsDrawnInsideThePicture) {
    TextPictureStyle style;
    style.text.pixelSize = 40;
    const render::Image image = TextPicture::Render(shaper, glyphs, GetParam(), style);
    ASSERT_FALSE(image.Empty());
    const Ink ink = TextInk(image);
    EXPECT_GT(ink.pixels, 40);
    EXPECT_GE(ink.minX, style.padding - 1);
    EXPECT_GE(ink.minY, style.padding - 1);
    EXPECT_LE(ink.maxX, image.Width() - style.padding);
    EXPECT_LE(ink.maxY, image.Height() - style.padding);
    // The text fills most of the picture's width: the layout's size is the drawn size.
    EXPECT_GT(ink.maxX - ink.minX, (image.Width() - 2 * style.padding) / 2);
    EXPECT_EQ(shaper.Layout(GetParam(), style.text).missingGlyphs, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextPictureTest,
                         ::testing::Values("Lukas_99", "Дмитрий", "王芳", "さくら", "민준", "أحمد",
                                           "สมชาย"));

TEST(TextPictureEdgeTest, EmptyTextGivesAnEmptyPictureAndASpriteIsCutOut) {
    FontLibrary& fonts = TestFonts();
    TextShaper shaper{fonts};
    GlyphAtlas glyphs{fonts};
    EXPECT_TRUE(TextPicture::Render(shaper, glyphs, "", {}).Empty());

    render::Image sheet(8, 4, {0, 0, 0, 0});
    sheet.Set(5, 1, {10, 20, 30, 255});
    SpriteAtlas atlas("sheet", sheet);
    atlas.AddSprite({"flag", 4, 0, 4, 4});
    auto flag = TextPicture::SpriteTexture(atlas, "flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Width(), 4);
    EXPECT_EQ(flag->GetImage().At(1, 1), (render::Color32{10, 20, 30, 255}));
    EXPECT_EQ(TextPicture::SpriteTexture(atlas, "missing"), nullptr);
}

}  // namespace
}  // namespace fw::ui
