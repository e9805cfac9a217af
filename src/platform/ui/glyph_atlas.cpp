/*
 * Rasterises glyphs on first request and packs their coverage into pages, remembering each result
 * by font, glyph and size. Glyph asks the font library for the sized face, renders, finds room
 * through Place and copies the rows in. Place tries the existing pages in order, letting each grow
 * to its limit, before it adds another. Two counters tell users what changed: one moves with page
 * contents, the other when texture coordinates computed earlier no longer hold.
 */
#include "platform/ui/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cstring>

#include "platform/log.h"

namespace fw::ui {
namespace {

// Font takes the top 16 bits, size the next 16 and glyph the low 32: font 1, size 32, glyph 5
// gives 0x0001002000000005.
std::uint64_t Key(FontId font, std::uint32_t glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(font)) << 48) |
           (static_cast<std::uint64_t>(static_cast<std::uint16_t>(pixelSize)) << 32) | glyph;
}

GlyphAtlasOptions Checked(GlyphAtlasOptions o) {
    GlyphAtlasOptions c = o;
    c.pageWidth = std::clamp(o.pageWidth, 16, 8192);
    c.initialHeight = std::clamp(o.initialHeight, 16, 8192);
    // The lower bound is the corrected initial height, so the limit is never below the starting
    // height: 512 with a limit of 256 becomes 512 and 512.
    c.maxHeight = std::clamp(o.maxHeight, c.initialHeight, 8192);
    c.padding = std::clamp(o.padding, 0, 8);
    if (c.pageWidth != o.pageWidth || c.initialHeight != o.initialHeight ||
        c.maxHeight != o.maxHeight || c.padding != o.padding) {
        engine::Log::Warning(
            "GlyphAtlas: page {} x {}..{} padding {} adjusted to {} x {}..{} padding {}",
            o.pageWidth, o.initialHeight, o.maxHeight, o.padding, c.pageWidth, c.initialHeight,
            c.maxHeight, c.padding);
    }
    return c;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, const GlyphAtlasOptions& options)
    : fonts_(fonts), options_(Checked(options)) {}

void GlyphAtlas::Touch(std::size_t page) {
    // Page versions come from the atlas-wide counter, which Clear does not reset, so a new page 0
    // never repeats a version of the old one.
    pages_[page].version = ++version_;
    dirty_ = true;
}

// Picks the lowest shelf that is tall enough and has width left, or else opens a new one. w and h
// already include the padding to the right and below.
bool GlyphAtlas::PlaceOnPage(std::size_t index, int w, int h, int& x, int& y) {
    AtlasPage& page = pages_[index];
    PageState& state = states_[index];
    Shelf* best = nullptr;
    for (Shelf& shelf : state.shelves) {
        if (shelf.height >= h && shelf.x + w <= page.width &&
            (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    bool roomForShelf = state.used + h <= options_.maxHeight;
    // A much taller shelf would waste its height on a small glyph; open a fitting one instead
    // while the page has room.
    bool wasteful = best && best->height > h + h / 2 + 2;
    if (!best || (wasteful && roomForShelf)) {
        if (!roomForShelf) return false;
        if (state.used + h > page.height) {
            int height = page.height;
            while (height < state.used + h) height *= 2;
            // roomForShelf has shown that used + h fits the limit, so the capped height is enough.
            // A 256 page with 250 used and h 20 grows to 512.
            height = std::min(height, options_.maxHeight);
            // Rows are whole, so growing keeps every pixel where it was.
            page.pixels.resize(
                static_cast<std::size_t>(page.width) * static_cast<std::size_t>(height), 0);
            page.height = height;
            // Texture coordinates are fractions of the page height, so those of glyphs already
            // placed change here.
            ++layoutVersion_;
        }
        state.shelves.push_back({state.used, h, options_.padding});
        state.used += h;
        best = &state.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    // Counts the margin at the left and top edge as well. A glyph that passes fits an empty page,
    // which the final PlaceOnPage relies on, as it does not check the width for a new shelf.
    if (w + options_.padding > options_.pageWidth || h + options_.padding > options_.maxHeight)
        return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (PlaceOnPage(i, w, h, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    AtlasPage fresh;
    fresh.width = options_.pageWidth;
    fresh.height = options_.initialHeight;
    fresh.pixels.assign(
        static_cast<std::size_t>(fresh.width) * static_cast<std::size_t>(fresh.height), 0);
    pages_.push_back(std::move(fresh));
    states_.push_back({{}, options_.padding});
    page = static_cast<int>(pages_.size() - 1);
    Touch(pages_.size() - 1);
    return PlaceOnPage(pages_.size() - 1, w, h, x, y);
}

// Failures are stored too, with page -1, so a bad glyph is logged once and not rendered again
// until Clear. Later insertions do not move entries of the map, which keeps returned references
// good.
const AtlasGlyph& GlyphAtlas::Glyph(FontId font, std::uint32_t glyph, int pixelSize) {
    std::uint64_t key = Key(font, glyph, pixelSize);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    AtlasGlyph out;
    FT_Face face = fonts_.Face(font, pixelSize);
    if (!face || pixelSize > 0xFFFF) {
        engine::Log::Error("GlyphAtlas: font {} at {} px is not available", font, pixelSize);
        return glyphs_.emplace(key, out).first->second;
    }
    // Light hinting sharpens horizontal stems without moving advances away from the shaper's.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
         FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)) {
        engine::Log::Error("GlyphAtlas: glyph {} of '{}' could not be rasterised", glyph,
                           fonts_.FamilyName(font));
        return glyphs_.emplace(key, out).first->second;
    }
    FT_GlyphSlot slot = face->glyph;
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;

    // Anything but 8-bit coverage rows top-down is converted first.
    FT_Bitmap converted;
    // Initialised even if no conversion follows, so that FT_Bitmap_Done can be called on either
    // path.
    FT_Bitmap_Init(&converted);
    const FT_Bitmap* bitmap = &slot->bitmap;
    int scale = 1;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY || bitmap->pitch < 0) {
        if (FT_Bitmap_Convert(fonts_.Library(), &slot->bitmap, &converted, 1) != 0) {
            engine::Log::Error("GlyphAtlas: glyph {} of '{}' has an unusable image", glyph,
                               fonts_.FamilyName(font));
            FT_Bitmap_Done(fonts_.Library(), &converted);
            return glyphs_.emplace(key, out).first->second;
        }
        bitmap = &converted;
        // Converted pixels run from 0 to num_grays - 1 and are stretched to 0..255: two levels
        // scale by 255, sixteen by 17.
        if (converted.num_grays > 1 && converted.num_grays < 256)
            scale = 255 / (converted.num_grays - 1);
    }
    const int w = static_cast<int>(bitmap->width);
    const int h = static_cast<int>(bitmap->rows);
    // A glyph without an image, such as a space, keeps page -1 but still has its advance.
    if (w > 0 && h > 0) {
        int page = -1, x = 0, y = 0;
        if (Place(w + options_.padding, h + options_.padding, page, x, y)) {
            // Taken after Place, which may reallocate both the page list and the pixels.
            AtlasPage& target = pages_[static_cast<std::size_t>(page)];
            for (int row = 0; row < h; ++row) {
                const std::uint8_t* src =
                    bitmap->buffer + static_cast<std::ptrdiff_t>(row) * bitmap->pitch;
                std::uint8_t* dst =
                    target.pixels.data() + static_cast<std::size_t>(y + row) * target.width + x;
                if (scale == 1) {
                    std::memcpy(dst, src, static_cast<std::size_t>(w));
                } else {
                    for (int col = 0; col < w; ++col)
                        dst[col] = static_cast<std::uint8_t>(std::min(255, src[col] * scale));
                }
            }
            out.page = page;
            out.x = x;
            out.y = y;
            out.width = w;
            out.height = h;
            Touch(static_cast<std::size_t>(page));
        } else {
            engine::Log::Error(
                "GlyphAtlas: glyph {} of '{}' at {} px ({} x {}) is larger than a page", glyph,
                fonts_.FamilyName(font), pixelSize, w, h);
        }
    }
    FT_Bitmap_Done(fonts_.Library(), &converted);
    return glyphs_.emplace(key, out).first->second;
}

// Uses the page's present size: y 128 is 0.5 in a 256 page and 0.25 once it has grown to 512. A
// glyph with no page gives an empty rectangle.
engine::Rect GlyphAtlas::UvRect(const AtlasGlyph& glyph) const {
    if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= pages_.size()) return {};
    const AtlasPage& page = pages_[static_cast<std::size_t>(glyph.page)];
    float w = static_cast<float>(page.width), h = static_cast<float>(page.height);
    return {static_cast<float>(glyph.x) / w, static_cast<float>(glyph.y) / h,
            static_cast<float>(glyph.width) / w, static_cast<float>(glyph.height) / h};
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
    states_.clear();
    // The counters move on instead of restarting, so a user comparing stored versions notices the
    // change.
    ++version_;
    ++layoutVersion_;
    dirty_ = true;
}

}  // namespace fw::ui
