/*
 * Checks how a FontLibrary chooses a font for a character. Each style has an ordered fallback
 * chain, the first font in it that has the glyph wins, and a language can replace the CJK face at
 * its end. Tests of the default chains share the library from TestFonts(), while those that add
 * fonts or change search paths build their own, so their counts and chains start empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/font_library.h"
#include "testkit/engine_fixture.h"
#include "text_test_fonts.h"

namespace fw::ui {
namespace {

// Turns ids into names in chain order, so that a failed comparison shows which font is missing or
// misplaced.
std::vector<std::string> Families(FontLibrary& fonts, const std::vector<FontId>& chain) {
    std::vector<std::string> out;
    for (FontId id : chain) out.push_back(fonts.FamilyName(id));
    return out;
}

TEST(TextFontLibrary, DefaultChainsCoverEveryScriptInOrder) {
    FontLibrary& fonts = TestFonts();
    EXPECT_EQ(Families(fonts, fonts.FallbackChain(FontStyle::Regular)),
              (std::vector<std::string>{"Noto Sans", "Noto Sans Thai", "Noto Naskh Arabic",
                                        "Noto Sans CJK SC"}));
    EXPECT_EQ(Families(fonts, fonts.FallbackChain(FontStyle::Bold)),
              (std::vector<std::string>{"Noto Sans Bold", "Noto Sans Thai Bold",
                                        "Noto Naskh Arabic Bold", "Noto Sans CJK SC Bold"}));
}

TEST(TextFontLibrary, EachCharacterTakesTheFirstFontThatHasIt) {
    FontLibrary& fonts = TestFonts();
    struct Case {
        char32_t c;
        const char* family;
    };
    const Case cases[] = {
        {U'A', "Noto Sans"},         {U'Ж', "Noto Sans"},         {U'é', "Noto Sans"},
        {U'ก', "Noto Sans Thai"},    {U'ع', "Noto Naskh Arabic"}, {U'开', "Noto Sans CJK SC"},
        {U'ゲ', "Noto Sans CJK SC"}, {U'게', "Noto Sans CJK SC"}, {U'「', "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        FontId id = fonts.FontFor(c.c, FontStyle::Regular);
        // The cast is needed because C++20 does not allow a char32_t to be written to a char
        // stream.
        EXPECT_EQ(fonts.FamilyName(id), c.family) << "U+" << std::hex << static_cast<unsigned>(c.c);
        EXPECT_TRUE(fonts.HasGlyph(id, c.c));
    }
    // Nothing has a glyph for an unassigned code point: the first font draws its box.
    EXPECT_EQ(fonts.FontFor(0x10FFFD, FontStyle::Regular),
              fonts.FallbackChain(FontStyle::Regular).front());
}

TEST(TextFontLibrary, LanguageSwapsInTheCjkFaceOfThatLanguage) {
    FontLibrary& fonts = TestFonts();
    struct Case {
        const char* language;
        const char* family;
    };
    // Both "-" and "_" separate a region. "jam" begins with the letters of "ja" but is another
    // language, so it must keep the default face, as "en" does.
    for (Case c : {Case{"ja", "Noto Sans CJK JP"}, Case{"ja-JP", "Noto Sans CJK JP"},
                   Case{"ko_KR", "Noto Sans CJK KR"}, Case{"zh-TW", "Noto Sans CJK TC"},
                   Case{"zh", "Noto Sans CJK SC"}, Case{"en", "Noto Sans CJK SC"},
                   Case{"jam", "Noto Sans CJK SC"}}) {
        const auto& chain = fonts.FallbackChain(FontStyle::Regular, c.language);
        // The language face replaces the last entry rather than being added, so the length stays
        // at four.
        ASSERT_EQ(chain.size(), 4u);
        EXPECT_EQ(fonts.FamilyName(chain.back()), c.family) << c.language;
        EXPECT_EQ(fonts.FamilyName(chain.front()), "Noto Sans");
    }
    // 直 is drawn differently in Japan and in mainland China.
    FontId japanese = fonts.FontFor(U'直', FontStyle::Regular, "ja");
    FontId chinese = fonts.FontFor(U'直', FontStyle::Regular, "zh-CN");
    EXPECT_NE(fonts.GlyphIndex(japanese, U'直'), fonts.GlyphIndex(chinese, U'直'));
}

TEST(TextFontLibrary, FontsAreOpenedOnceAndMissingOnesAreLogged) {
    FontLibrary fonts;
    testing::LogCapture log;
    FontId a = fonts.AddFont("NotoSans-Regular.ttf");
    FontId b = fonts.AddFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    EXPECT_NE(a, kNoFont);
    // A bare file name and a full path that lead to the same file must give one id, not a second
    // copy of the font.
    EXPECT_EQ(a, b);
    EXPECT_EQ(fonts.FontCount(), 1u);
    EXPECT_EQ(fonts.AddFont("NoSuchFont-Regular.ttf"), kNoFont);
    EXPECT_TRUE(log.Contains("NoSuchFont-Regular.ttf"));

    // The id 42 was never handed out, so it is dropped from the chain and logged while the valid
    // font stays.
    fonts.SetFallbackChain(FontStyle::Regular, {a, 42});
    EXPECT_EQ(fonts.FallbackChain(FontStyle::Regular), std::vector<FontId>{a});
    EXPECT_TRUE(log.Contains("42"));

    FontMetrics m = fonts.Metrics(a, 40);
    EXPECT_GT(m.ascender, 30.0f);
    // The descender is a positive distance below the baseline, so it adds to the ascender in the
    // line height.
    EXPECT_GT(m.descender, 5.0f);
    EXPECT_GE(m.lineHeight, m.ascender + m.descender - 1.0f);
    // Doubling the size doubles the line height, apart from rounding at each size.
    EXPECT_NEAR(fonts.Metrics(a, 20).lineHeight * 2.0f, m.lineHeight, 1.5f);
}

TEST(TextFontLibrary, AFolderWithoutTheFontsLeavesChainsShortAndSaysSo) {
    FontLibrary fonts;
    fonts.SetSearchPaths({"/nonexistent-font-folder"});
    testing::LogCapture log;
    EXPECT_FALSE(fonts.LoadDefaultFonts());
    EXPECT_TRUE(fonts.FallbackChain(FontStyle::Regular).empty());
    EXPECT_TRUE(log.Contains("NotoSans-Regular.ttf"));
    // With an empty chain there is no first font to fall back on, so the answer is kNoFont.
    EXPECT_EQ(fonts.FontFor(U'A', FontStyle::Regular), kNoFont);
}

}  // namespace
}  // namespace fw::ui
