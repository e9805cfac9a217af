#pragma once
// Where 3D text gets the shapes of its characters. The renderer has a small built-in pixel font
// for Latin text; the UI's shaper can stand in for scripts it does not cover.
#include <cstdint>
#include <memory>
#include <vector>

namespace fw::render {

// A character as a coverage bitmap on a pixel grid; row 0 is the top row.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // 0..255, width * height
    float left = 0.0f;                   // pixels from the pen position to the bitmap's left edge
    float top = 0.0f;                    // pixels from the baseline up to the bitmap's top row
    float advance = 0.0f;                // pixels the pen moves on
    bool Covered(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && coverage[y * width + x] >= 128;
    }
};

class IGlyphSource {
public:
    virtual ~IGlyphSource() = default;
    // False for a character it cannot draw.
    virtual bool Glyph(char32_t codepoint, GlyphBitmap& out) const = 0;
    // Pixels from one baseline to the next.
    virtual float LineHeight() const = 0;
    // Pixels from the baseline to the top of capital letters (text is sized by it).
    virtual float CapHeight() const = 0;
};

// A 5 x 7 pixel font of printable ASCII (lower case included); unknown characters draw as a box.
class BuiltinGlyphSource final : public IGlyphSource {
public:
    bool Glyph(char32_t codepoint, GlyphBitmap& out) const override;
    float LineHeight() const override { return 9.0f; }
    float CapHeight() const override { return 7.0f; }
    static std::shared_ptr<const IGlyphSource> Shared();
};

}  // namespace fw::render
