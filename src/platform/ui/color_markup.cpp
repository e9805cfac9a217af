/*
 * Turns marked-up label text into plain text plus coloured byte ranges, in one left-to-right pass.
 * Open colours sit on a stack whose top colours the characters being copied, and a well-formed tag
 * first closes the range written so far. Ranges count bytes of the stripped text, not of the
 * source, so lookups must use stripped offsets too.
 */
#include "platform/ui/color_markup.h"

#include <algorithm>

namespace fw::ui {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "[rrggbb]" or "[rrggbbaa]" at the start of s; returns the tag's length, or 0.
std::size_t ColorTag(std::string_view s, engine::Color& color) {
    // For "[ff8000]" the bracket at index 7 selects six digits: red 1, green 128/255, blue 0,
    // alpha left at 1, length 8. The caller has already checked the opening bracket.
    for (std::size_t digits : {6u, 8u}) {
        if (s.size() < digits + 2 || s[digits + 1] != ']') continue;
        float channel[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t k = 0; k < digits / 2 && ok; ++k) {
            int hi = HexDigit(s[1 + 2 * k]), lo = HexDigit(s[2 + 2 * k]);
            ok = hi >= 0 && lo >= 0;
            if (ok) channel[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok) return 0;
        color = {channel[0], channel[1], channel[2], channel[3]};
        return digits + 2;
    }
    return 0;
}

}  // namespace

int MarkupText::SpanAt(std::size_t offset) const {
    // Finds the first span that ends after offset, which needs spans sorted and disjoint. With
    // spans 0..3 and 5..8, offset 3 reaches the second span but lies before its begin, so the
    // result is -1.
    auto it = std::upper_bound(spans.begin(), spans.end(), offset,
                               [](std::size_t o, const ColorSpan& s) { return o < s.end; });
    if (it == spans.end() || offset < it->begin) return -1;
    return static_cast<int>(it - spans.begin());
}

MarkupText ColorMarkup::Parse(std::string_view source) {
    MarkupText out;
    out.text.reserve(source.size());
    std::vector<engine::Color> stack;
    std::size_t spanStart = 0;
    // Closes the stretch written under the current colour, joining it to an equal neighbour.
    auto flush = [&]() {
        std::size_t end = out.text.size();
        if (!stack.empty() && end > spanStart) {
            // "[ff0000]a[-][ff0000]b" thus yields one span 0..2 instead of two.
            if (!out.spans.empty() && out.spans.back().end == spanStart &&
                out.spans.back().color == stack.back()) {
                out.spans.back().end = end;
            } else {
                out.spans.push_back({spanStart, end, stack.back()});
            }
        }
        spanStart = end;
    };
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '[') {
            std::string_view rest = source.substr(i);
            if (rest.substr(0, 3) == "[-]") {
                // A pop with nothing to pop is still a well-formed tag; it just has no effect.
                flush();
                if (!stack.empty()) stack.pop_back();
                i += 3;
                continue;
            }
            engine::Color color;
            if (std::size_t length = ColorTag(rest, color)) {
                // Must come before the push, because flush colours the finished stretch with the
                // stack's top.
                flush();
                stack.push_back(color);
                i += length;
                continue;
            }
        }
        out.text.push_back(source[i]);
        ++i;
    }
    flush();
    return out;
}

}  // namespace fw::ui
