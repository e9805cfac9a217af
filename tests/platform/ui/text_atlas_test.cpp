/*
 * Checks that a GlyphAtlas packs glyph images onto pages and reports where each one lies. Text
 * goes through a TextShaper in Add, which requests every shaped glyph from the atlas, while the
 * other tests look up single glyphs in the font library and request them directly. The tests then
 * compare positions, pixels and counters. Version follows newly drawn glyphs, LayoutVersion
 * follows changes such as page growth and clearing, and the dirty flag stays set until it is
 * cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/glyph_atlas.h"
#include "platform/ui/text_shaper.h"
#include "testkit/engine_fixture.h"
#include "text_test_fonts.h"

namespace fw::ui {
namespace {

// Pairs the requested key with a copy of the entry returned for it. Because the copy dates from
// the request, later checks also show that positions handed out early still hold after more glyphs
// came in.
struct Placed {
    FontId font;
    std::uint32_t glyph;
    int size;
    AtlasGlyph at;
};

class TextAtlasTest : public ::testing::Test {
protected:
    // Every glyph of the text at the size, through the atlas.
    std::vector<Placed> Add(GlyphAtlas& atlas, std::string_view text, int size) {
        TextStyle style;
        style.pixelSize = size;
        std::vector<Placed> out;
        TextLayout layout = shaper.Layout(text, style);
        for (const TextLine& line : layout.lines) {
            for (const ShapedGlyph& g : line.glyphs)
                out.push_back({g.font, g.glyph, size, atlas.Glyph(g.font, g.glyph, size)});
        }
        return out;
    }

    // Declared before the shaper because members are initialised in declaration order and the
    // shaper is built from this reference.
    FontLibrary& fonts = TestFonts();
    TextShaper shaper{fonts};
};

// Mixed scripts draw on several fallback fonts and supply enough distinct glyphs to overflow small
// pages.
const char* kManyScripts =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
    "абвгдежзийклмнопрстуфхцчшщъыьэюя ÀÉÎÕÜßçñ 开始游戏排行榜设置商店金币 ゲームを始める 게임시작 "
    "เล่นเกม العب الآن";

TEST_F(TextAtlasTest, PacksManyGlyphsOnPagesWithoutOverlap) {
    GlyphAtlasOptions options;
    options.pageWidth = 256;
    options.initialHeight = 64;
    options.maxHeight = 256;
    GlyphAtlas atlas(fonts, options);
    std::vector<Placed> placed;
    // Each size gives the same character its own image, which multiplies the number of entries to
    // pack.
    for (int size : {14, 24, 40, 64}) {
        auto more = Add(atlas, kManyScripts, size);
        placed.insert(placed.end(), more.begin(), more.end());
    }
    ASSERT_GE(atlas.PageCount(), 2u) << "the pages were meant to fill up";

    // Mark every glyph's rectangle (with its padding); no pixel may be claimed twice, and every
    // inked pixel must lie in a glyph's rectangle.
    std::vector<std::vector<int>> owner(atlas.PageCount());
    for (std::size_t p = 0; p < atlas.PageCount(); ++p) {
        const AtlasPage& page = atlas.Page(p);
        EXPECT_EQ(page.width, 256);
        EXPECT_LE(page.height, 256);
        EXPECT_EQ(page.pixels.size(), static_cast<std::size_t>(page.width * page.height));
        // Here -1 means that no glyph claims the pixel. The map is indexed row by row like the
        // page's pixels, so one index serves both.
        owner[p].assign(page.pixels.size(), -1);
    }
    // The same glyph comes back for each use; check each one once.
    std::vector<const Placed*> unique;
    for (const Placed& p : placed) {
        // A repeated glyph shares its rectangle with the first use and would be reported as
        // overlapping itself. Entries on page -1, such as spaces, have no image to check.
        bool repeat = std::any_of(unique.begin(), unique.end(), [&](const Placed* u) {
            return u->font == p.font && u->glyph == p.glyph && u->size == p.size;
        });
        if (!repeat && p.at.page >= 0) unique.push_back(&p);
    }
    // Guards against passing with too few glyphs to put the packing under pressure.
    ASSERT_GT(unique.size(), 400u);
    int inked = 0;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        const AtlasGlyph& g = unique[i]->at;
        const AtlasPage& page = atlas.Page(static_cast<std::size_t>(g.page));
        // Leaves a one-pixel margin to the page edge: on a page 256 wide, a glyph 20 wide may
        // start at 235 at most. The ring check further down relies on this to stay inside the
        // owner map.
        ASSERT_GE(g.x, 1);
        ASSERT_GE(g.y, 1);
        ASSERT_LE(g.x + g.width + 1, page.width);
        ASSERT_LE(g.y + g.height + 1, page.height);
        for (int y = g.y; y < g.y + g.height; ++y) {
            for (int x = g.x; x < g.x + g.width; ++x) {
                int& o = owner[g.page][y * page.width + x];
                ASSERT_EQ(o, -1) << "glyph " << i << " overlaps glyph " << o;
                o = static_cast<int>(i);
                inked += page.pixels[y * page.width + x] > 0;
            }
        }
    }
    // Padding: the ring of pixels around each glyph belongs to no glyph.
    for (const Placed* p : unique) {
        // Runs as a second pass because the map must hold every glyph before a neighbour's claim
        // can be seen. Two neighbours may share the same empty column, since the ring need only be
        // unclaimed.
        const AtlasGlyph& g = p->at;
        const int w = atlas.Page(static_cast<std::size_t>(g.page)).width;
        for (int y = g.y - 1; y <= g.y + g.height; ++y) {
            for (int x = g.x - 1; x <= g.x + g.width; ++x) {
                bool ring =
                    x == g.x - 1 || y == g.y - 1 || x == g.x + g.width || y == g.y + g.height;
                if (ring) {
                    ASSERT_EQ(owner[g.page][y * w + x], -1) << "no padding at " << x << "," << y;
                }
            }
        }
    }
    // Blank pages would satisfy the overlap and padding checks, so some ink has to be present.
    EXPECT_GT(inked, 1000);
    for (std::size_t p = 0; p < atlas.PageCount(); ++p) {
        const AtlasPage& page = atlas.Page(p);
        for (std::size_t k = 0; k < page.pixels.size(); ++k) {
            if (page.pixels[k] > 0) {
                ASSERT_NE(owner[p][k], -1) << "stray ink on page " << p;
            }
        }
    }
}

TEST_F(TextAtlasTest, GlyphsAreKeyedByFontGlyphAndSize) {
    GlyphAtlas atlas(fonts);
    FontId sans = fonts.FallbackChain(FontStyle::Regular)[0];
    std::uint32_t a = fonts.GlyphIndex(sans, U'A');
    // Copied rather than bound by reference, since it is compared after more glyphs have been
    // added.
    const AtlasGlyph first = atlas.Glyph(sans, a, 32);
    std::uint64_t version = atlas.Version();
    std::size_t count = atlas.GlyphCount();
    EXPECT_TRUE(atlas.Dirty());
    atlas.ClearDirty();

    const AtlasGlyph& again = atlas.Glyph(sans, a, 32);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(atlas.GlyphCount(), count);
    EXPECT_EQ(atlas.Version(), version) << "a known glyph is not drawn again";
    EXPECT_FALSE(atlas.Dirty());

    const AtlasGlyph& bigger = atlas.Glyph(sans, a, 64);
    EXPECT_EQ(atlas.GlyphCount(), count + 1);
    EXPECT_TRUE(atlas.Dirty());
    EXPECT_GT(atlas.Version(), version);
    // Twice the pixel size gives about twice the height; the tolerance allows for rounding to
    // whole pixels.
    EXPECT_NEAR(bigger.height, 2 * first.height, 2);
    FontId bold = fonts.FallbackChain(FontStyle::Bold)[0];
    const AtlasGlyph& heavy = atlas.Glyph(bold, fonts.GlyphIndex(bold, U'A'), 32);
    // The same letter at the same size in another font must get a place of its own.
    EXPECT_TRUE(heavy.x != first.x || heavy.y != first.y);
    EXPECT_EQ(atlas.GlyphCount(), count + 2);
}

TEST_F(TextAtlasTest, BearingsPlaceTheImageOnTheBaseline) {
    GlyphAtlas atlas(fonts);
    FontId sans = fonts.FallbackChain(FontStyle::Regular)[0];
    const AtlasGlyph& cap = atlas.Glyph(sans, fonts.GlyphIndex(sans, U'H'), 40);
    const AtlasGlyph& desc = atlas.Glyph(sans, fonts.GlyphIndex(sans, U'g'), 40);
    const AtlasGlyph& space = atlas.Glyph(sans, fonts.GlyphIndex(sans, U' '), 40);
    // The top bearing is measured from the baseline up to the top of the image. Equal to the
    // height, it puts the bottom edge on the baseline; smaller than the height, part of the image
    // lies below.
    EXPECT_NEAR(cap.bearingY, cap.height, 1) << "H sits on the baseline";
    EXPECT_GT(cap.height, 20);
    EXPECT_LT(desc.bearingY, desc.height) << "g hangs below it";
    // A space has no image and so no page, but its advance must still separate words.
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 5.0f);
    EXPECT_GT(cap.advance, static_cast<float>(cap.width));
}

TEST_F(TextAtlasTest, AFullPageGrowsBeforeANewOneStarts) {
    GlyphAtlasOptions options;
    options.pageWidth = 128;
    options.initialHeight = 32;
    options.maxHeight = 128;
    GlyphAtlas atlas(fonts, options);
    FontId sans = fonts.FallbackChain(FontStyle::Regular)[0];
    const AtlasGlyph& first = atlas.Glyph(sans, fonts.GlyphIndex(sans, U'W'), 24);
    engine::Rect uvBefore = atlas.UvRect(first);
    std::uint64_t layout = atlas.LayoutVersion();
    EXPECT_FLOAT_EQ(uvBefore.x, static_cast<float>(first.x) / 128.0f);
    // Texture coordinates are fractions of the page's current size, here 128 by 32, so they go
    // stale when the page grows.
    EXPECT_FLOAT_EQ(uvBefore.height, static_cast<float>(first.height) / 32.0f);

    std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (char32_t c = 0x410; c < 0x450; ++c) letters.push_back(c);
    std::vector<int> heights;
    // Stops as soon as a second page opens. Recording the first page's height after each glyph is
    // what lets the check below find the intermediate 64.
    for (std::size_t k = 0; k < letters.size() && atlas.PageCount() < 2; ++k) {
        atlas.Glyph(sans, fonts.GlyphIndex(sans, letters[k]), 24);
        heights.push_back(atlas.Page(0).height);
    }
    EXPECT_EQ(atlas.PageCount(), 2u);
    EXPECT_EQ(atlas.Page(0).height, 128);
    EXPECT_EQ(atlas.Page(1).height, 32) << "a new page starts small";
    EXPECT_NE(std::find(heights.begin(), heights.end(), 64), heights.end())
        << "grew 32 -> 64 -> 128";
    EXPECT_GT(atlas.LayoutVersion(), layout);
    // The first glyph kept its pixels; only its share of the taller page changed.
    engine::Rect uvAfter = atlas.UvRect(first);
    EXPECT_FLOAT_EQ(uvAfter.y, static_cast<float>(first.y) / 128.0f);
    // Growing from 32 to 128 quarters the fraction: a glyph 16 pixels high goes from 0.5 to 0.125.
    EXPECT_FLOAT_EQ(uvAfter.height, uvBefore.height / 4.0f);
}

TEST_F(TextAtlasTest, AGlyphLargerThanAPageIsRefusedWithALogLine) {
    GlyphAtlasOptions options;
    options.pageWidth = 64;
    options.initialHeight = 64;
    options.maxHeight = 64;
    GlyphAtlas atlas(fonts, options);
    FontId sans = fonts.FallbackChain(FontStyle::Regular)[0];
    testing::LogCapture log;
    const AtlasGlyph& huge = atlas.Glyph(sans, fonts.GlyphIndex(sans, U'M'), 300);
    EXPECT_EQ(huge.page, -1);
    EXPECT_GT(huge.advance, 100.0f) << "it still advances the pen";
    EXPECT_TRUE(log.Contains("larger than a page"));
    // The refusal is stored like any other entry, so asking again gives the same answer without a
    // second log line.
    EXPECT_EQ(atlas.Glyph(sans, fonts.GlyphIndex(sans, U'M'), 300).page, -1);
    EXPECT_EQ(log.Count("larger than a page"), 1) << "refused once, then remembered";

    atlas.Glyph(sans, fonts.GlyphIndex(sans, U'x'), 20);
    std::uint64_t layout = atlas.LayoutVersion();
    atlas.Clear();
    EXPECT_EQ(atlas.PageCount(), 0u);
    EXPECT_EQ(atlas.GlyphCount(), 0u);
    // Clearing raises the layout version instead of resetting it, so code that compares versions
    // can tell that its stored coordinates no longer apply.
    EXPECT_GT(atlas.LayoutVersion(), layout);
}

}  // namespace
}  // namespace fw::ui
