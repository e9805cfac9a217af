/*
 * Lays out short texts with the Noto fonts and checks the lines and glyphs that come back: fonts,
 * direction, joining, line breaks, alignment, spacing and remembered layouts. Most tests call the
 * fixture's Lay and read a TextLayout, whose lines hold their glyphs in screen order. A glyph's
 * cluster and a line's begin and end are byte offsets into the UTF-8 text passed in, which is how
 * drawn glyphs are traced back to letters. Wrap widths are mostly measured in the same fonts
 * first, so the expected breaks rest on proportions and not on pixel counts. The font library is
 * shared, so a test that changes its fallback chains must load its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/text_shaper.h"
#include "testkit/engine_fixture.h"
#include "text_test_fonts.h"

namespace fw::ui {
namespace {

// Gives each test a new shaper over the shared fonts, so a layout remembered in one test is not
// there in the next.
class TextShaperTest : public ::testing::Test {
protected:
    // Goes through Layout and not LayoutRemembered, so tests that use Lay do not touch the
    // remembered layouts.
    TextLayout Lay(std::string_view text, TextStyle style = {}) {
        return shaper.Layout(text, style);
    }
    // Glyph ids of a text on one line, left to right.
    std::vector<std::uint32_t> Ids(std::string_view text) {
        // Takes the first line alone; at(0) throws when the text gave no lines, which fails the
        // test and avoids reading past the end. For right-to-left text the ids come out last
        // letter first.
        std::vector<std::uint32_t> out;
        TextLayout layout = Lay(text);
        for (const ShapedGlyph& g : layout.lines.at(0).glyphs) out.push_back(g.glyph);
        return out;
    }
    // The line must come from a layout of this same text, since its offsets index into it. The end
    // is exclusive, and the space a line was broken at lies outside the range.
    static std::string LineText(std::string_view text, const TextLine& line) {
        return std::string(text.substr(line.begin, line.end - line.begin));
    }

    // Must stay declared above the shaper: members are initialised in order of declaration, and
    // the shaper is built from this reference.
    FontLibrary& fonts = TestFonts();
    TextShaper shaper{fonts};
};

// One language with a sample text and what its layout must show. The language is also the test's
// name suffix, so it has to be unique and made of letters, digits or underscores.
struct LanguageCase {
    const char* language;
    const char* text;
    const char* family;  // font every letter must come from
    bool rightToLeft;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// LanguageCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.language;
}

// Joins the fixture's helpers with the parameter, which a plain TEST_F fixture does not have.
class TextShaperLanguages : public TextShaperTest,
                            public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TextShaperLanguages, ShapeWithoutMissingGlyphsInTheirScriptsFont) {
    const LanguageCase& c = GetParam();
    TextStyle style;
    style.pixelSize = 28;
    // The language has to be passed on: the Chinese, Japanese and Korean samples must each come
    // from their own CJK family, and Han characters alone do not tell which is wanted.
    style.language = c.language;
    TextLayout layout = Lay(c.text, style);
    ASSERT_EQ(layout.lines.size(), 1u);
    const TextLine& line = layout.lines[0];
    ASSERT_FALSE(line.glyphs.empty());
    EXPECT_EQ(layout.missingGlyphs, 0);
    EXPECT_EQ(line.rightToLeft, c.rightToLeft);
    float pen = 0.0f;
    for (const ShapedGlyph& g : line.glyphs) {
        // Glyph 0 is the font's own missing-glyph box, so this names the byte at fault where the
        // count above gives just a total.
        EXPECT_NE(g.glyph, 0u) << "missing glyph for byte " << g.cluster;
        // The first byte is enough to recognise the three exempt characters: bytes of a multi-byte
        // UTF-8 letter are all 0x80 or above and cannot be mistaken for ASCII. Space, comma and
        // apostrophe are shared between scripts, so their font is left open.
        unsigned char first = static_cast<unsigned char>(c.text[g.cluster]);
        if (first != ' ' && first != ',' && first != '\'') {
            EXPECT_EQ(fonts.FamilyName(g.font), c.family) << "byte " << g.cluster;
        }
        EXPECT_GE(g.advance, 0.0f);
        pen += g.advance;
    }
    // The line's width must be the sum of its advances, since wrapping and alignment are worked
    // out from it.
    EXPECT_NEAR(line.width, pen, 0.01f);
    EXPECT_GT(line.width, 28.0f);
    // The first baseline lies one ascender below the top of the layout, so y grows downwards from
    // 0 at the top.
    EXPECT_NEAR(line.baseline, layout.ascender, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    TwelveLanguages, TextShaperLanguages,
    ::testing::Values(LanguageCase{"en", "Play now", "Noto Sans", false},
                      LanguageCase{"ru", "Играть сейчас", "Noto Sans", false},
                      LanguageCase{"es", "¡Jugar ahora, señor!", "Noto Sans", false},
                      LanguageCase{"de", "Jetzt spielen, Größe", "Noto Sans", false},
                      LanguageCase{"fr", "Jouer maintenant, c'est l'été", "Noto Sans", false},
                      LanguageCase{"it", "Gioca adesso in città", "Noto Sans", false},
                      LanguageCase{"pt", "Jogar agora, ação", "Noto Sans", false},
                      LanguageCase{"zh", "开始游戏", "Noto Sans CJK SC", false},
                      LanguageCase{"ja", "ゲームを始める", "Noto Sans CJK JP", false},
                      LanguageCase{"ko", "게임 시작", "Noto Sans CJK KR", false},
                      LanguageCase{"th", "เล่นเกม", "Noto Sans Thai", false},
                      LanguageCase{"ar", "العب الآن", "Noto Naskh Arabic", true}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(TextShaperTest, ArabicComesOutRightToLeftInJoinedForms) {
    const std::string word = "العب";  // alef, lam, ain, beh: lam initial, ain medial, beh final
    TextLayout layout = Lay(word);
    const auto& glyphs = layout.lines.at(0).glyphs;
    ASSERT_GE(glyphs.size(), 3u);
    EXPECT_TRUE(layout.lines[0].rightToLeft);
    // Left to right on screen is last letter to first in the text.
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        // Equal clusters are allowed because one letter may be drawn with several glyphs; a rising
        // cluster would mean two letters stand in reading order.
        EXPECT_LE(glyphs[i].cluster, glyphs[i - 1].cluster);
        EXPECT_TRUE(glyphs[i].rightToLeft);
    }
    EXPECT_EQ(glyphs.back().cluster, 0u);
    // Four letters of two bytes make 8 bytes, so beh starts at byte 8 - 2 = 6.
    EXPECT_EQ(glyphs.front().cluster, word.size() - 2) << "beh, two bytes, is drawn leftmost";

    // Each joined letter differs from the same letter standing alone.
    struct Letter {
        std::size_t offset;
        const char* alone;
    };
    // Offsets count bytes: alef takes 0 and 1, lam starts at 2, ain at 4 and beh at 6.
    for (Letter l : {Letter{2, "ل"}, Letter{4, "ع"}, Letter{6, "ب"}}) {
        auto joined = std::find_if(glyphs.begin(), glyphs.end(),
                                   [&](const ShapedGlyph& g) { return g.cluster == l.offset; });
        ASSERT_NE(joined, glyphs.end()) << l.alone;
        std::vector<std::uint32_t> isolated = Ids(l.alone);
        // The comparison below reads one glyph, so a letter that on its own is drawn with several
        // would make it meaningless.
        ASSERT_EQ(isolated.size(), 1u);
        EXPECT_NE(joined->glyph, isolated[0]) << l.alone << " was not joined";
    }
    // And alef, which never joins to the letter after it, keeps its isolated form.
    auto alef = std::find_if(glyphs.begin(), glyphs.end(),
                             [](const ShapedGlyph& g) { return g.cluster == 0; });
    EXPECT_EQ(alef->glyph, Ids("ا").at(0));
}

TEST_F(TextShaperTest, MixedDirectionsAreReorderedPerParagraphDirection) {
    // A left-to-right paragraph with an Arabic word: the word's letters run backwards inside.
    const std::string ltr = "Go العب now";
    TextLayout a = Lay(ltr);
    EXPECT_FALSE(a.lines[0].rightToLeft);
    std::vector<std::uint32_t> order;
    for (const auto& g : a.lines[0].glyphs) order.push_back(g.cluster);
    // The bytes are G 0, o 1, space 2, the Arabic letters 3, 5, 7 and 9, space 11, then n 12, o
    // 13, w 14. On screen that reads 0 1 2, 9 7 5 3, 11 12 13 14.
    ASSERT_EQ(order.front(), 0u);                                       // G
    ASSERT_EQ(order.back(), ltr.size() - 1);                            // w
    auto arabicBegin = std::find(order.begin(), order.end(), 3u + 6u);  // beh comes first on screen
    ASSERT_NE(arabicBegin, order.end());
    // Everything left of beh is the leading "Go ", still in reading order: 0 1 2.
    EXPECT_TRUE(std::is_sorted(order.begin(), arabicBegin));

    // A right-to-left paragraph: the English word ends up on the left, still left to right.
    const std::string rtl = "العب Play";
    TextLayout b = Lay(rtl);
    EXPECT_TRUE(b.lines[0].rightToLeft);
    const auto& g = b.lines[0].glyphs;
    std::size_t p = rtl.find('P');
    // Stops the test before the four glyphs below are indexed. The text has nine characters: four
    // Arabic letters, a space and "Play".
    ASSERT_GE(g.size(), 8u);
    // P starts at byte 9, after eight Arabic bytes and the space, so the first four clusters must
    // be 9, 10, 11 and 12.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(g[i].cluster, p + i);
    EXPECT_EQ(g.back().cluster, 0u);

    // Forcing the direction overrides what the text suggests.
    TextStyle forced;
    forced.direction = TextDirection::RightToLeft;
    TextLayout c = Lay("Play now", forced);
    EXPECT_TRUE(c.lines[0].rightToLeft);
    // A forced direction sets the paragraph's base direction and not that of each run: the whole
    // text is one Latin run, so byte 0 is still leftmost.
    EXPECT_EQ(c.lines[0].glyphs.front().cluster, 0u) << "Latin letters stay left to right";
}

TEST_F(TextShaperTest, LinesWrapAtSpacesWithinTheWidth) {
    const std::string text = "Ride down the mountain as fast as you can";
    TextStyle style;
    style.pixelSize = 24;
    // Measured before maxWidth is set, so this is the width of the text on a single line.
    float full = Lay(text, style).width;
    style.maxWidth = full / 3.0f;
    TextLayout layout = Lay(text, style);
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
        // The half pixel leaves room for rounding between the measured width and the wrapped one.
        EXPECT_LE(line.width, style.maxWidth + 0.5f);
        std::string part = LineText(text, line);
        EXPECT_NE(part.front(), ' ');
        EXPECT_NE(part.back(), ' ');
        // The space at a break belongs to neither line, so one is put back between parts. The
        // comparison with the whole text then catches a lost, doubled or split word alike.
        joined += (joined.empty() ? "" : " ") + part;
        for (const ShapedGlyph& g : line.glyphs) {
            // Clusters count from the start of the whole text, not of the line, so each must fall
            // inside its own line's range.
            EXPECT_GE(g.cluster, line.begin);
            EXPECT_LT(g.cluster, line.end);
        }
    }
    EXPECT_EQ(joined, text) << "every word is on exactly one line, whole";
    // Each break is as late as possible: the next word would not have fitted.
    TextStyle unwrapped;
    unwrapped.pixelSize = 24;
    for (std::size_t k = 0; k + 1 < layout.lines.size(); ++k) {
        std::string next = LineText(text, layout.lines[k + 1]);
        // Builds the line as it would be with one more word. When the next line is a single word,
        // find gives npos and substr takes it whole.
        std::string longer = LineText(text, layout.lines[k]) + " " + next.substr(0, next.find(' '));
        EXPECT_GT(Lay(longer, unwrapped).width, style.maxWidth) << longer;
    }
    for (std::size_t k = 1; k < layout.lines.size(); ++k) {
        EXPECT_NEAR(layout.lines[k].baseline - layout.lines[k - 1].baseline, layout.lineHeight,
                    1e-4f);
    }
    EXPECT_NEAR(layout.height, layout.lineHeight * static_cast<float>(layout.lines.size()), 1e-3f);
}

TEST_F(TextShaperTest, AWordLongerThanTheLineIsCutBetweenLetters) {
    const std::string text = "Supercalifragilistic";
    TextStyle style;
    // At 2.5 line widths the word needs three lines: two full ones and a shorter rest. The spare
    // half line takes up what is lost because cuts fall between letters.
    style.maxWidth = Lay(text).width / 2.5f;
    TextLayout layout = Lay(text, style);
    ASSERT_EQ(layout.lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, style.maxWidth + 0.5f);
        // No space is put back here: a cut inside a word drops nothing, so the parts must join to
        // the word as it was.
        joined += LineText(text, line);
    }
    EXPECT_EQ(joined, text);
}

TEST_F(TextShaperTest, CjkBreaksBetweenAnyCharactersButKeepsPunctuationOnItsLine) {
    const std::string text = "开始游戏吧朋友们";  // eight ideographs of equal width
    TextStyle style;
    float one = Lay("开", style).width;
    // Three characters fit and the fourth does not, with half a character to spare either way.
    // Eight characters then split 3, 3 and 2.
    style.maxWidth = one * 3.5f;
    TextLayout layout = Lay(text, style);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(LineText(text, layout.lines[0]), "开始游");
    EXPECT_EQ(LineText(text, layout.lines[1]), "戏吧朋");
    EXPECT_EQ(LineText(text, layout.lines[2]), "友们");

    // A full stop that would start a line pulls the character before it along.
    const std::string stop = "开始游。好的";
    TextLayout withStop = Lay(stop, style);
    ASSERT_GE(withStop.lines.size(), 2u);
    // Three characters would fit on the first line, but then the full stop would open the second.
    // The break moves one back, so the first line has two and the second starts with the character
    // and its stop.
    EXPECT_EQ(LineText(stop, withStop.lines[0]), "开始");
    EXPECT_EQ(LineText(stop, withStop.lines[1]), "游。好");

    // Latin next to CJK may break at the script change.
    const std::string mixed = "Play开始游";
    // Wide enough for the Latin word and one ideograph, with a pixel for rounding. The word must
    // not be pushed onto a line of its own, nor the ideograph after it.
    style.maxWidth = Lay("Play开", TextStyle{}).width + 1.0f;
    TextLayout m = Lay(mixed, style);
    ASSERT_EQ(m.lines.size(), 2u);
    EXPECT_EQ(LineText(mixed, m.lines[0]), "Play开");
}

// The combining vowels and tone marks drawn above or below a consonant. One at the start of a line
// would have nothing to sit on.
bool IsThaiMark(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

// Thai letters are three bytes in UTF-8.
char32_t ThaiAt(std::string_view s, std::size_t at) {
    // The cast through unsigned char matters: where char is signed, a byte of 0x80 or above would
    // otherwise widen to a huge value.
    auto b = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(s[at + i]));
    };
    // Joins the 4, 6 and 6 payload bits of a three-byte sequence: E0 B9 80 gives 0, 0x39 shifted
    // to 0xE40, and 0, so U+0E40. The caller must make sure that three bytes follow the offset and
    // that a letter starts there.
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}
// These vowels are written before the consonant they belong to, so a line must not end with one.
bool IsThaiLeadingVowel(char32_t c) {
    return c >= 0x0E40 && c <= 0x0E44;
}

TEST_F(TextShaperTest, ThaiBreaksAtSpacesAndOtherwiseBetweenLettersWithTheirMarks) {
    const std::string words = "เล่นเกม สนุกมาก";
    TextStyle style;
    // Room for the longer word and 2 pixels more, but not for both words, so the space is the one
    // place to break.
    style.maxWidth = std::max(Lay("เล่นเกม", style).width, Lay("สนุกมาก", style).width) + 2.0f;
    TextLayout spaced = Lay(words, style);
    ASSERT_EQ(spaced.lines.size(), 2u);
    EXPECT_EQ(LineText(words, spaced.lines[0]), "เล่นเกม");
    EXPECT_EQ(LineText(words, spaced.lines[1]), "สนุกมาก");

    // Several widths, so cuts fall at many places in the run.
    const std::string run = "เล่นเกมสนุกมากที่สุดเลยเพื่อนๆ";
    const float full = Lay(run, TextStyle{}).width;
    // Thirteen widths, from a third to a ninth of the run. Steps of 0.5 are exact in binary, so
    // the loop does reach 9.
    for (float parts = 3.0f; parts <= 9.0f; parts += 0.5f) {
        style.maxWidth = full / parts;
        TextLayout cut = Lay(run, style);
        // The cast rounds down: at 3.5 parts at least three lines are asked for.
        ASSERT_GE(cut.lines.size(), static_cast<std::size_t>(parts));
        std::string joined;
        for (const TextLine& line : cut.lines) {
            std::string part = LineText(run, line);
            // ThaiAt reads three bytes, and the last letter is looked up at size - 3, so a shorter
            // part has to stop the test here.
            ASSERT_GE(part.size(), 3u);
            EXPECT_FALSE(IsThaiMark(ThaiAt(part, 0))) << "a line starts with a mark: " << part;
            EXPECT_NE(ThaiAt(part, 0), U'ๆ') << "the repetition mark left its word: " << part;
            EXPECT_FALSE(IsThaiLeadingVowel(ThaiAt(part, part.size() - 3)))
                << "a vowel left its consonant: " << part;
            EXPECT_LE(line.width, style.maxWidth + 0.5f);
            for (const ShapedGlyph& g : line.glyphs) EXPECT_NE(g.glyph, 0u);
            joined += part;
        }
        EXPECT_EQ(joined, run);
    }
}

TEST_F(TextShaperTest, ArabicWrapsWithEachLineRightToLeft) {
    const std::string text = "العب الآن العب الآن العب الآن";
    TextStyle style;
    // One pair of words fits and a third word does not, so the six words make three equal lines.
    style.maxWidth = Lay("العب الآن", style).width + 2.0f;
    style.align = TextAlign::Natural;
    TextLayout layout = Lay(text, style);
    ASSERT_EQ(layout.lines.size(), 3u);
    for (const TextLine& line : layout.lines) {
        EXPECT_EQ(LineText(text, line), "العب الآن");
        EXPECT_TRUE(line.rightToLeft);
        // The line's right edge meets the edge of the box, though the alignment asked for is not
        // Right.
        EXPECT_NEAR(line.x + line.width, style.maxWidth, 0.01f) << "natural alignment is right";
        EXPECT_EQ(line.glyphs.back().cluster, line.begin) << "the first letter is drawn rightmost";
    }
}

TEST_F(TextShaperTest, NewlinesStartLinesSpacedByTheLineSpacing) {
    TextLayout single = Lay("One\nTwo\r\n\nFour");
    // Line starts by byte: "One" at 0, "Two" at 4, the empty line at 9 and "Four" at 10. The pair
    // \r\n counts as one break, and the \n after it leaves a line with no glyphs that still takes
    // up its height.
    ASSERT_EQ(single.lines.size(), 4u);
    EXPECT_TRUE(single.lines[2].glyphs.empty());
    EXPECT_EQ(single.lines[1].end - single.lines[1].begin, 3u)
        << "the carriage return is not drawn";
    EXPECT_EQ(single.lines[3].begin, 10u);
    TextStyle wide;
    wide.lineSpacing = 1.5f;
    TextLayout spaced = Lay("One\nTwo", wide);
    EXPECT_NEAR(spaced.lineHeight, single.lineHeight * 1.5f, 1e-3f);
    EXPECT_NEAR(spaced.lines[1].baseline - spaced.lines[0].baseline, single.lineHeight * 1.5f,
                1e-3f);
    for (const ShapedGlyph& g : spaced.lines[1].glyphs)
        EXPECT_NEAR(g.y, spaced.lines[1].baseline, 1e-3f);
    // Unlike an empty line between others, an empty text has no line at all, so callers must not
    // index lines[0] without a check.
    EXPECT_TRUE(Lay("").lines.empty());
}

TEST_F(TextShaperTest, AlignmentPlacesLinesInTheBox) {
    TextStyle style;
    style.maxWidth = 400.0f;
    struct Case {
        TextAlign align;
        float expected;  // fraction of the free space left of the line
    };
    for (Case c : {Case{TextAlign::Left, 0.0f}, Case{TextAlign::Center, 0.5f},
                   Case{TextAlign::Right, 1.0f}, Case{TextAlign::Natural, 0.0f}}) {
        style.align = c.align;
        TextLayout layout = Lay("Go", style);
        const TextLine& line = layout.lines[0];
        EXPECT_NEAR(line.x, (400.0f - line.width) * c.expected, 1e-3f);
        EXPECT_NEAR(line.glyphs[0].x, line.x, 0.5f);
    }
}

TEST_F(TextShaperTest, SizeScalesAdvancesAndBadInputIsSurvived) {
    TextStyle small, big;
    small.pixelSize = 20;
    big.pixelSize = 40;
    // A whole pixel is allowed because glyph advances need not scale exactly with the size.
    EXPECT_NEAR(Lay("Freewheel", big).width, 2.0f * Lay("Freewheel", small).width, 1.0f);

    // Has to exist before the faulty layouts below, since their messages are looked for in it.
    testing::LogCapture log;
    // The bytes FF and FE never occur in UTF-8. The escape ends before the "!" because that is not
    // a hex digit.
    TextLayout broken = Lay("ok\xff\xfe!", TextStyle{});
    ASSERT_EQ(broken.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("UTF-8"));
    TextStyle zero;
    zero.pixelSize = 0;
    EXPECT_FALSE(Lay("x", zero).lines.empty());
    EXPECT_TRUE(log.Contains("pixel size"));
    // A private-use character that the fonts have no glyph for: it is counted as missing once and
    // not dropped.
    EXPECT_EQ(Lay("\U0010FFFD", TextStyle{}).missingGlyphs, 1);
}

// A remembered layout is found by its text and its whole style: each case lays out a text in a
// style that differs from a remembered one in one field, and must get what shaping gives for it.
TEST_F(TextShaperTest, ARememberedLayoutIsTheOneItsTextAndStyleGive) {
    // Compares floats exactly, since a remembered layout must be the very result that shaping
    // gives, not a close one. Direction, glyph ids, positions and fonts are all compared, so a
    // style field that shifts, flips or restyles the text shows up.
    auto same = [](const TextLayout& a, const TextLayout& b) {
        if (a.lines.size() != b.lines.size() || a.width != b.width || a.height != b.height)
            return false;
        for (std::size_t l = 0; l < a.lines.size(); ++l) {
            const TextLine &x = a.lines[l], &y = b.lines[l];
            if (x.glyphs.size() != y.glyphs.size() || x.x != y.x || x.rightToLeft != y.rightToLeft)
                return false;
            for (std::size_t g = 0; g < x.glyphs.size(); ++g)
                if (x.glyphs[g].glyph != y.glyphs[g].glyph || x.glyphs[g].x != y.glyphs[g].x ||
                    x.glyphs[g].font != y.glyphs[g].font)
                    return false;
        }
        return true;
    };
    struct Case {
        const char* what;
        const char* text;
        // A plain function pointer: the lambdas in the table capture nothing and convert to it.
        void (*change)(TextStyle&);
    };
    // When TextStyle gains a field that affects layout, it needs a row here. The language row uses
    // Han characters because "47 km/h" would look the same in either language.
    const Case cases[] = {
        {"another text", "48 km/h", [](TextStyle&) {}},
        {"a longer text", "47 km/h!", [](TextStyle&) {}},
        {"the pixel size", "47 km/h", [](TextStyle& s) { s.pixelSize = 41; }},
        {"the font style", "47 km/h", [](TextStyle& s) { s.fontStyle = FontStyle::Bold; }},
        {"the width to wrap to", "47 km/h", [](TextStyle& s) { s.maxWidth = 40.0f; }},
        {"the line spacing", "47 km/h", [](TextStyle& s) { s.lineSpacing = 1.5f; }},
        {"the direction", "47 km/h",
         [](TextStyle& s) { s.direction = TextDirection::RightToLeft; }},
        {"the alignment", "47 km/h", [](TextStyle& s) { s.align = TextAlign::Right; }},
        {"the language", "直角", [](TextStyle& s) { s.language = "ja"; }},
    };
    TextStyle base;
    base.pixelSize = 40;
    base.maxWidth = 300.0f;
    base.language = "zh";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both texts are laid out in the base style, so whichever one a case uses, a remembered
        // layout differing in a single respect is there to be confused with it.
        shaper.LayoutRemembered("47 km/h", base);
        shaper.LayoutRemembered("直角", base);
        TextStyle style = base;
        c.change(style);
        const TextLayout fresh = shaper.Layout(c.text, style);
        // The first call must not settle for the neighbour remembered above; the second asks again
        // for what the first one stored.
        EXPECT_TRUE(same(shaper.LayoutRemembered(c.text, style), fresh));
        EXPECT_TRUE(same(shaper.LayoutRemembered(c.text, style), fresh));  // remembered now
    }

    // Other fonts lay the same text out anew: a chain without the CJK face draws boxes (a
    // library of its own, since the shared one keeps the game's chains for the other tests).
    FontLibrary own;
    ASSERT_TRUE(own.LoadDefaultFonts());
    TextShaper ownShaper{own};
    TextStyle plain;
    const TextLayout withCjk = ownShaper.LayoutRemembered("直角", plain);
    EXPECT_EQ(withCjk.missingGlyphs, 0);
    // Copied and not referenced, so the full chain is still at hand to be put back after the
    // library's own is cut short.
    const std::vector<FontId> chain = own.FallbackChain(FontStyle::Regular);
    own.SetFallbackChain(FontStyle::Regular, {chain.front()});
    // Both characters must now be missing. A count of 0 would mean that the layout from before the
    // change was handed out again.
    EXPECT_EQ(ownShaper.LayoutRemembered("直角", plain).missingGlyphs, 2);
    own.SetFallbackChain(FontStyle::Regular, chain);
    EXPECT_TRUE(same(ownShaper.LayoutRemembered("直角", plain), withCjk));
}

}  // namespace
}  // namespace fw::ui
