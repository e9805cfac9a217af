#pragma once
// Colour mark-up of label text: "[rrggbb]" starts a colour (hex, "[rrggbbaa]" with alpha),
// "[-]" returns to the one before; colours nest. Anything that is not such a tag, such as
// "[12345]" or an unclosed "[ff0000", stays in the text as written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mathf.h"

namespace fw::ui {

// A stretch of the plain text drawn in one colour (byte offsets, end excluded).
struct ColorSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    engine::Color color;
    bool operator==(const ColorSpan&) const = default;
};

struct MarkupText {
    std::string text;  // the text with its tags taken out
    std::vector<ColorSpan>
        spans;  // in order, not overlapping; text outside keeps the label's colour
    // Index of the span holding byte offset, or -1.
    int SpanAt(std::size_t offset) const;
};

class ColorMarkup {
public:
    static MarkupText Parse(std::string_view source);
    // Just the plain text.
    static std::string Strip(std::string_view source) { return Parse(source).text; }
};

}  // namespace fw::ui
