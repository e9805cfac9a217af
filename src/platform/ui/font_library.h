#pragma once
// The fonts labels are drawn with: FreeType faces (with their HarfBuzz fonts) and, per style, a
// fallback chain that covers the game's twelve languages. A character takes the first font of
// the chain that has a glyph for it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// FreeType and HarfBuzz handles, so this header needs neither library's headers.
struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace fw::ui {

using FontId = int;
inline constexpr FontId kNoFont = -1;

enum class FontStyle { Regular, Bold };

// Line metrics of a font at a pixel size, in pixels (ascender up, descender down, both > 0).
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;  // baseline to baseline
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Folders searched, in order, for a font given by file name. By default the fonts copied into
    // the build's assets, then Debian's Noto folders.
    const std::vector<std::string>& SearchPaths() const { return searchPaths_; }
    void SetSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

    // Builds both styles' chains from the Noto fonts: Noto Sans, Noto Sans Thai, Noto Naskh
    // Arabic, Noto Sans CJK (Simplified Chinese face). Returns false, with a log line per font,
    // when any is missing; the chains then hold the fonts that were found.
    bool LoadDefaultFonts();

    // Opens face faceIndex of a font file (a name found on the search paths, or a path). Opening
    // the same face again gives the same id. kNoFont, logged, when it cannot be opened.
    FontId AddFont(const std::string& file, int faceIndex = 0);

    void SetFallbackChain(FontStyle style, std::vector<FontId> chain);
    // The chain for a style; a language tag ("ja", "ko", "zh-TW", ...) swaps in the CJK face drawn
    // the way that language writes its characters.
    const std::vector<FontId>& FallbackChain(FontStyle style, std::string_view language = {});

    // First font of the chain with a glyph for c, or the chain's first font when none has one
    // (kNoFont for an empty chain).
    FontId FontFor(char32_t c, FontStyle style, std::string_view language = {});
    bool HasGlyph(FontId font, char32_t c) const;
    std::uint32_t GlyphIndex(FontId font, char32_t c) const;

    std::size_t FontCount() const { return fonts_.size(); }
    // Grows whenever a font is added or a chain set, so what was shaped with the fonts before
    // can tell it may be drawn differently now.
    std::uint64_t Version() const { return version_; }
    bool IsValid(FontId font) const {
        return font >= 0 && static_cast<std::size_t>(font) < fonts_.size();
    }
    const std::string& FamilyName(FontId font) const;
    const std::string& Path(FontId font) const;

    // The face and HarfBuzz font set to pixelSize (a face has one current size; these keep the
    // two in step). Null for an unknown font.
    FT_FaceRec_* Face(FontId font, int pixelSize);
    hb_font_t* HarfBuzzFont(FontId font, int pixelSize);
    FontMetrics Metrics(FontId font, int pixelSize);

    FT_LibraryRec_* Library() const { return library_; }

private:
    struct Font;
    struct Chain {
        std::vector<FontId> fonts;
        int cjkSlot = -1;  // where the CJK face sits, for language variants
    };
    std::string Resolve(const std::string& file) const;
    Font* Get(FontId font) const;
    bool SetSize(Font& font, int pixelSize);

    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::unique_ptr<Font>> fonts_;
    std::vector<std::string> searchPaths_;
    Chain chains_[2];
    // Chains with a language's CJK face swapped in, built on first use.
    struct Variant {
        FontStyle style;
        int cjkFace;
        std::vector<FontId> fonts;
    };
    std::deque<Variant> variants_;  // a deque, so chains handed out stay put
    std::uint64_t version_ = 0;
};

}  // namespace fw::ui
