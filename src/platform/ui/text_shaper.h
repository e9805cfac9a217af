#pragma once
// Turns a label's text into positioned glyphs: splits it into runs by the font that has the
// characters, finds the paragraph direction and visual order with FriBiDi, shapes each run with
// HarfBuzz (so Arabic letters join and Thai marks stack), and breaks lines to a width.
//
// Layout space is in pixels, x to the right and y down from the top of the first line; a glyph's
// (x, y) is its pen position on the baseline.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/font_library.h"

struct hb_buffer_t;

namespace fw::ui {

enum class TextDirection { Auto, LeftToRight, RightToLeft };

// Natural is left for left-to-right paragraphs and right for right-to-left ones.
enum class TextAlign { Left, Center, Right, Natural };

struct TextStyle {
    int pixelSize = 32;
    FontStyle fontStyle = FontStyle::Regular;
    // Lines wrap to this width in pixels; 0 or less keeps each paragraph on one line.
    float maxWidth = 0.0f;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    TextDirection direction = TextDirection::Auto;
    TextAlign align = TextAlign::Left;
    // Language tag of the text ("en", "ja", "ar", ...): picks the CJK glyph forms and is handed
    // to HarfBuzz for language-specific shaping. Empty for no preference.
    std::string language;
};

struct ShapedGlyph {
    FontId font = kNoFont;
    std::uint32_t glyph = 0;  // 0 is the font's missing-glyph box
    float x = 0.0f;
    float y = 0.0f;
    float advance = 0.0f;
    std::uint32_t cluster = 0;  // byte offset in the text of the first character it draws
    bool rightToLeft = false;
};

struct TextLine {
    std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
    float x = 0.0f;                   // left edge after alignment
    float width = 0.0f;
    float baseline = 0.0f;
    std::size_t begin = 0;  // byte range of the text on this line
    std::size_t end = 0;
    bool rightToLeft = false;  // direction of the paragraph it belongs to
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;  // widest line
    float height = 0.0f;
    float lineHeight = 0.0f;
    float ascender = 0.0f;
    int missingGlyphs = 0;  // characters no font of the chain could draw
    std::size_t GlyphCount() const;
};

class TextShaper {
public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Lays out UTF-8 text ("\n" starts a new paragraph, each paragraph at least one line; empty
    // text has no lines). Invalid UTF-8 is drawn as U+FFFD.
    TextLayout Layout(std::string_view text, const TextStyle& style);
    // The same layout, remembered for recent short texts by text and style (until the fonts
    // change): a label showing a number comes back to the same few texts again and again, and
    // one that shrinks its text to fit lays each out several times to find the size. Text laid
    // out once (a picture made at a track's load) is better not kept.
    TextLayout LayoutRemembered(std::string_view text, const TextStyle& style);

    FontLibrary& Fonts() const { return fonts_; }

    // Texts up to this many bytes are remembered, this many layouts at most (then forgotten
    // all at once).
    static constexpr std::size_t kRememberedBytes = 64;
    static constexpr std::size_t kRememberedLayouts = 1024;

private:
    struct Paragraph;
    void LayoutParagraph(Paragraph& p, const TextStyle& style, TextLayout& out);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_ = nullptr;
    std::unordered_map<std::string, TextLayout> remembered_;
    std::uint64_t rememberedFonts_ = 0;  // the fonts' version the remembered layouts were made with
    bool shapeWarned_ = false;           // the last shaping logged a fault in its input
};

}  // namespace fw::ui
