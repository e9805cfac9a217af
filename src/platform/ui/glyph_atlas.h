#pragma once
// Glyph images for label drawing: rasterised by FreeType on first use into single-channel pages
// packed in shelves. A full page grows taller up to its limit, then a new page starts. The
// renderer re-uploads a page whose version changed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/mathf.h"
#include "platform/ui/font_library.h"

namespace fw::ui {

struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a space, or a glyph that could not be rasterised)
    int x = 0;      // pixel rectangle in the page
    int y = 0;
    int width = 0;
    int height = 0;
    int bearingX = 0;      // from the pen position to the image's left edge
    int bearingY = 0;      // from the baseline up to the image's top edge
    float advance = 0.0f;  // pixels from this pen position to the next
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // coverage, row-major, width bytes per row
    std::uint64_t version = 0;         // changes whenever pixels or size change
};

// Page sizes in pixels: pages start initialHeight tall and grow up to maxHeight.
struct GlyphAtlasOptions {
    int pageWidth = 1024;
    int initialHeight = 256;
    int maxHeight = 1024;
    int padding = 1;  // empty pixels around each glyph, so filtering does not bleed
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(FontLibrary& fonts, const GlyphAtlasOptions& options = {});

    // The glyph's place in the atlas, rasterising it on first use. The reference stays valid
    // until Clear.
    const AtlasGlyph& Glyph(FontId font, std::uint32_t glyph, int pixelSize);

    // Texture coordinates (0..1) of a glyph in its page now. They change when the page grows;
    // LayoutVersion tells when that happened.
    engine::Rect UvRect(const AtlasGlyph& glyph) const;

    std::size_t PageCount() const { return pages_.size(); }
    const AtlasPage& Page(std::size_t index) const { return pages_[index]; }
    std::size_t GlyphCount() const { return glyphs_.size(); }

    // Set by any change to any page; the renderer clears it after uploading.
    bool Dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }
    // Changes with every pixel written.
    std::uint64_t Version() const { return version_; }
    // Changes when earlier glyphs' texture coordinates change (a page grew, or Clear).
    std::uint64_t LayoutVersion() const { return layoutVersion_; }

    // Forgets every glyph and page (for a language switch that leaves most glyphs unused).
    void Clear();

private:
    struct Shelf {
        int y;
        int height;
        int x;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int used = 0;  // height taken by shelves
    };
    bool Place(int w, int h, int& page, int& x, int& y);
    bool PlaceOnPage(std::size_t page, int w, int h, int& x, int& y);
    void Touch(std::size_t page);

    FontLibrary& fonts_;
    GlyphAtlasOptions options_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<AtlasPage> pages_;
    std::vector<PageState> states_;
    bool dirty_ = false;
    std::uint64_t version_ = 0;
    std::uint64_t layoutVersion_ = 0;
};

}  // namespace fw::ui
