/*
 * Opens font faces, gives them integer ids and picks the font that draws a character. Ids are
 * indexes into a list that grows until destruction, so an id stays good for the library's
 * lifetime. Each style has a base chain, and a language that needs another CJK face gets a copied
 * chain with that one entry replaced, built on first request and kept. A face and its HarfBuzz
 * font share one current pixel size, which is set each time either is handed out.
 */
#include "platform/ui/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/log.h"

namespace fw::ui {
namespace {

constexpr const char* kCjkFile = "NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBoldFile = "NotoSansCJK-Bold.ttc";
// Face order inside the Noto CJK collections.
constexpr int kCjkJapanese = 0;
constexpr int kCjkKorean = 1;
constexpr int kCjkSimplifiedChinese = 2;
constexpr int kCjkTraditionalChinese = 3;
constexpr int kCjkHongKong = 4;

// Lower-cases and turns underscores into hyphens, so "zh_TW" and "zh-tw" compare equal.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

// Matches whole subtags: "ja" and "ja-JP" give the Japanese face, but a longer word that merely
// begins with "ja" does not. Tags that match no case, such as "en", get Simplified Chinese, the
// same face the default chains use.
int CjkFaceFor(std::string_view language) {
    std::string tag = Lower(language);
    auto starts = [&](std::string_view prefix) {
        return tag.compare(0, prefix.size(), prefix) == 0 &&
               (tag.size() == prefix.size() || tag[prefix.size()] == '-');
    };
    if (starts("ja")) return kCjkJapanese;
    if (starts("ko")) return kCjkKorean;
    if (starts("zh-hk") || starts("zh-mo")) return kCjkHongKong;
    if (starts("zh-hant") || starts("zh-tw")) return kCjkTraditionalChinese;
    return kCjkSimplifiedChinese;
}

std::vector<std::string> DefaultSearchPaths() {
    return {
        std::string(FW_ASSETS_DIR) + "/fonts",
        "/usr/share/fonts/truetype/noto",
        "/usr/share/fonts/opentype/noto",
    };
}

}  // namespace

struct FontLibrary::Font {
    std::string path;
    int faceIndex = 0;
    std::string family;
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    int pixelSize = 0;

    // The HarfBuzz font holds its own reference to the face, so the face is freed once both
    // references are given up. Either handle may be null when opening stopped halfway.
    ~Font() {
        if (hb) hb_font_destroy(hb);
        if (face) FT_Done_Face(face);
    }
};

FontLibrary::FontLibrary() : searchPaths_(DefaultSearchPaths()) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        engine::Log::Error("FontLibrary: FreeType could not start; text will not be drawn");
        lib = nullptr;
    }
    library_ = lib;
}

FontLibrary::~FontLibrary() {
    // Faces must go before the library: FT_Done_FreeType destroys the faces it still owns, and the
    // Font destructors would then release them a second time.
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
}

// A name with a slash is taken as a path and skips the search; otherwise the first folder that has
// the file wins. The error_code overload makes a folder that cannot be read count as "not there"
// instead of throwing.
std::string FontLibrary::Resolve(const std::string& file) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (file.find('/') != std::string::npos) return fs::exists(file, ec) ? file : std::string();
    for (const std::string& dir : searchPaths_) {
        fs::path candidate = fs::path(dir) / file;
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    return {};
}

FontId FontLibrary::AddFont(const std::string& file, int faceIndex) {
    if (!library_) return kNoFont;
    std::string path = Resolve(file);
    if (path.empty()) {
        engine::Log::Error("FontLibrary: font '{}' not found (searched {} folders)", file,
                           searchPaths_.size());
        return kNoFont;
    }
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i]->path == path && fonts_[i]->faceIndex == faceIndex)
            return static_cast<FontId>(i);
    }
    // Held locally until the end, so each early return below closes whatever was opened and no id
    // is used up.
    auto font = std::make_unique<Font>();
    font->path = path;
    font->faceIndex = faceIndex;
    if (FT_New_Face(library_, path.c_str(), faceIndex, &font->face) != 0) {
        font->face = nullptr;
        engine::Log::Error("FontLibrary: '{}' face {} could not be opened", path, faceIndex);
        return kNoFont;
    }
    if (!FT_IS_SCALABLE(font->face)) {
        engine::Log::Error("FontLibrary: '{}' has no outlines; only scalable fonts are used", path);
        return kNoFont;
    }
    font->family = font->face->family_name ? font->face->family_name : file;
    if (font->face->style_name && std::string_view(font->face->style_name) != "Regular") {
        font->family += std::string(" ") + font->face->style_name;
    }
    // A size has to be set before the HarfBuzz font is created, since that reads its scale from
    // the face. The 32 is just a starting value; callers choose their own size later.
    if (!SetSize(*font, 32)) return kNoFont;
    font->hb = hb_ft_font_create_referenced(font->face);
    // Unhinted advances come straight from the metrics tables: fast and free of rounding.
    hb_ft_font_set_load_flags(font->hb, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
    fonts_.push_back(std::move(font));
    ++version_;
    return static_cast<FontId>(fonts_.size() - 1);
}

bool FontLibrary::LoadDefaultFonts() {
    struct Slot {
        const char* regular;
        const char* bold;
        int face;
    };
    const Slot slots[] = {
        {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0},
        {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0},
        {"NotoNaskhArabic-Regular.ttf", "NotoNaskhArabic-Bold.ttf", 0},
        {kCjkFile, kCjkBoldFile, kCjkSimplifiedChinese},
    };
    bool all = true;
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        Chain chain;
        // Slot order is priority order, because FontFor takes the first font with the glyph.
        for (const Slot& slot : slots) {
            const char* file = style == FontStyle::Regular ? slot.regular : slot.bold;
            FontId id = AddFont(file, slot.face);
            if (id == kNoFont && style == FontStyle::Bold) {
                // A missing bold face is better drawn regular than not at all.
                id = AddFont(slot.regular, slot.face);
            }
            if (id == kNoFont) {
                all = false;
                continue;
            }
            // Records the position in the chain, not in slots: if one earlier font is missing, the
            // CJK face sits at 2 instead of 3.
            if (slot.regular == std::string_view(kCjkFile))
                chain.cjkSlot = static_cast<int>(chain.fonts.size());
            chain.fonts.push_back(id);
        }
        chains_[static_cast<int>(style)] = std::move(chain);
    }
    // Variants are copies of the old base chains, so they are dropped and rebuilt on demand.
    // References to them handed out earlier end here.
    variants_.clear();
    ++version_;
    return all;
}

void FontLibrary::SetFallbackChain(FontStyle style, std::vector<FontId> chain) {
    std::erase_if(chain, [this](FontId id) {
        if (IsValid(id)) return false;
        engine::Log::Warning("FontLibrary: font id {} is not loaded; left out of the chain", id);
        return true;
    });
    // The -1 marks a chain without a CJK slot, so FallbackChain returns it unchanged for every
    // language.
    chains_[static_cast<int>(style)] = {std::move(chain), -1};
    ++version_;
    std::erase_if(variants_, [style](const Variant& v) { return v.style == style; });
}

// Returns the base chain when there is no language, no CJK slot, or the base already has the right
// face. For "ja" over the default chain, face 0 differs from 2, so a variant is looked up or
// built.
const std::vector<FontId>& FontLibrary::FallbackChain(FontStyle style, std::string_view language) {
    const Chain& base = chains_[static_cast<int>(style)];
    if (language.empty() || base.cjkSlot < 0) return base.fonts;
    int face = CjkFaceFor(language);
    if (face == Get(base.fonts[base.cjkSlot])->faceIndex) return base.fonts;
    for (const Variant& v : variants_) {
        if (v.style == style && v.cjkFace == face) return v.fonts;
    }
    Variant v{style, face, base.fonts};
    // Reopens the same collection file at another face index. This can add a font and so raise
    // version_ on a language's first use.
    FontId swapped = AddFont(Get(base.fonts[base.cjkSlot])->path, face);
    // If the face cannot be opened the variant keeps the base one, and being stored it is not
    // tried again on each call.
    if (swapped != kNoFont) v.fonts[base.cjkSlot] = swapped;
    variants_.push_back(std::move(v));
    return variants_.back().fonts;
}

FontId FontLibrary::FontFor(char32_t c, FontStyle style, std::string_view language) {
    const std::vector<FontId>& chain = FallbackChain(style, language);
    for (FontId id : chain) {
        if (HasGlyph(id, c)) return id;
    }
    return chain.empty() ? kNoFont : chain.front();
}

FontLibrary::Font* FontLibrary::Get(FontId font) const {
    return IsValid(font) ? fonts_[static_cast<std::size_t>(font)].get() : nullptr;
}

std::uint32_t FontLibrary::GlyphIndex(FontId font, char32_t c) const {
    Font* f = Get(font);
    return f ? FT_Get_Char_Index(f->face, c) : 0;
}

bool FontLibrary::HasGlyph(FontId font, char32_t c) const {
    // FreeType reports index 0 for a character the font does not map.
    return GlyphIndex(font, c) != 0;
}

const std::string& FontLibrary::FamilyName(FontId font) const {
    static const std::string none;
    Font* f = Get(font);
    return f ? f->family : none;
}

const std::string& FontLibrary::Path(FontId font) const {
    static const std::string none;
    Font* f = Get(font);
    return f ? f->path : none;
}

// The size is recorded after FreeType accepts it, so a failed request is not mistaken for the
// current size next time. HarfBuzz caches the scale and must be told of the change; hb is still
// null on the first call from AddFont.
bool FontLibrary::SetSize(Font& font, int pixelSize) {
    if (font.pixelSize == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        engine::Log::Error("FontLibrary: '{}' cannot be set to {} px", font.path, pixelSize);
        return false;
    }
    font.pixelSize = pixelSize;
    if (font.hb) hb_ft_font_changed(font.hb);
    return true;
}

// The face is shared, so asking for the same font at another size changes what an earlier returned
// pointer measures. Use the result before the next request.
FT_Face FontLibrary::Face(FontId font, int pixelSize) {
    Font* f = Get(font);
    if (!f || pixelSize <= 0 || !SetSize(*f, pixelSize)) return nullptr;
    return f->face;
}

hb_font_t* FontLibrary::HarfBuzzFont(FontId font, int pixelSize) {
    Font* f = Get(font);
    if (!f || pixelSize <= 0 || !SetSize(*f, pixelSize)) return nullptr;
    return f->hb;
}

FontMetrics FontLibrary::Metrics(FontId font, int pixelSize) {
    FT_Face face = Face(font, pixelSize);
    if (!face) return {};
    // FreeType gives 26.6 fixed point with the descender negative: an ascender of 2240 is 35 px,
    // and a descender of -640 becomes 10 px.
    const FT_Size_Metrics& m = face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

}  // namespace fw::ui
