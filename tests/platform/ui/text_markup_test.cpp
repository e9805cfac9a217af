/*
 * Checks that ColorMarkup turns text with inline colour tags into plain text plus a list of
 * coloured spans. A table of sources runs through both Parse and Strip, which must agree on the
 * text, and a separate test looks up spans by position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/color_markup.h"

namespace fw::ui {
namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

// Span offsets count bytes of the text after tags are removed, with the end excluded: "Red" in
// "Red road" is 0 to 3.
struct MarkupCase {
    const char* name;
    const char* source;
    const char* text;
    std::vector<ColorSpan> spans;
};

// GoogleTest finds this by argument-dependent lookup and then prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const MarkupCase& c, std::ostream* os) {
    *os << c.name;
}

class TextMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(TextMarkup, ParsesIntoPlainTextAndSpans) {
    const MarkupCase& c = GetParam();
    MarkupText parsed = ColorMarkup::Parse(c.source);
    EXPECT_EQ(parsed.text, c.text);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same count.
    ASSERT_EQ(parsed.spans.size(), c.spans.size());
    for (std::size_t i = 0; i < c.spans.size(); ++i) {
        EXPECT_EQ(parsed.spans[i].begin, c.spans[i].begin) << "span " << i;
        EXPECT_EQ(parsed.spans[i].end, c.spans[i].end) << "span " << i;
        EXPECT_NEAR(parsed.spans[i].color.r, c.spans[i].color.r, 1e-3f) << "span " << i;
        EXPECT_NEAR(parsed.spans[i].color.g, c.spans[i].color.g, 1e-3f) << "span " << i;
        EXPECT_NEAR(parsed.spans[i].color.b, c.spans[i].color.b, 1e-3f) << "span " << i;
        EXPECT_NEAR(parsed.spans[i].color.a, c.spans[i].color.a, 1e-3f) << "span " << i;
    }
    EXPECT_EQ(ColorMarkup::Strip(c.source), c.text);
}

// A pop returns to the enclosing colour, so in the nested case d is green again, e red and f
// plain. A tag needs six or eight hex digits; anything else stays as literal text. The six
// Cyrillic letters take two bytes each, hence an end of 12.
INSTANTIATE_TEST_SUITE_P(
    ColorMarkup, TextMarkup,
    ::testing::Values(
        MarkupCase{"Plain", "Ride on", "Ride on", {}},
        MarkupCase{"OneColour", "[ff0000]Red[-] road", "Red road", {{0, 3, kRed}}},
        MarkupCase{"Nested",
                   "[ff0000]a[00ff00]b[0000ff]c[-]d[-]e[-]f",
                   "abcdef",
                   {{0, 1, kRed}, {1, 2, kGreen}, {2, 3, kBlue}, {3, 4, kGreen}, {4, 5, kRed}}},
        MarkupCase{"UnclosedRunsToTheEnd", "x[00ff00]go", "xgo", {{1, 3, kGreen}}},
        MarkupCase{"ExtraPopIsDropped", "a[-]b[-]", "ab", {}},
        MarkupCase{"UpperCaseAndMixedHex", "[FFa500]o", "o", {{0, 1, {1, 165 / 255.0f, 0, 1}}}},
        MarkupCase{"Alpha", "[0000ff80]half", "half", {{0, 4, {0, 0, 1, 128 / 255.0f}}}},
        MarkupCase{"EqualNeighboursJoin", "[ff0000]a[-][ff0000]b[-]", "ab", {{0, 2, kRed}}},
        MarkupCase{"EmptyColourLeavesNoSpan", "[ff0000][-]x", "x", {}},
        MarkupCase{"MultiByteText", "[00ff00]Играть[-]!", "Играть!", {{0, 12, kGreen}}},
        MarkupCase{"FiveDigits", "[ff000]x", "[ff000]x", {}},
        MarkupCase{"SevenDigits", "[ff00000]x", "[ff00000]x", {}},
        MarkupCase{"NotHex", "[gg0000]x", "[gg0000]x", {}},
        MarkupCase{"Unclosed", "[ff0000x", "[ff0000x", {}}, MarkupCase{"Empty", "[]", "[]", {}},
        MarkupCase{"HalfPop", "a[-", "a[-", {}},
        MarkupCase{"OtherTag", "[b]bold[/b]", "[b]bold[/b]", {}},
        MarkupCase{"BracketInsideColour", "[ff0000][x][-]", "[x]", {{0, 3, kRed}}},
        MarkupCase{"TagAfterLiteralBracket", "[[ff0000]a", "[a", {{1, 2, kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMarkupSpans, SpanAtFindsTheSpanOfAByte) {
    MarkupText m = ColorMarkup::Parse("ab[ff0000]cd[-]ef[00ff00]g");
    ASSERT_EQ(m.text, "abcdefg");
    // Bytes 2 and 3 lie in the first span and byte 6 in the second. Byte 7 is one past the end and
    // must give -1 as well.
    const int expected[] = {-1, -1, 0, 0, -1, -1, 1, -1};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(m.SpanAt(i), expected[i]) << "byte " << i;
}

}  // namespace
}  // namespace fw::ui
