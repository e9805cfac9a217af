/*
 * Turns UTF-8 text into positioned glyphs, with FriBiDi for direction and HarfBuzz for shaping.
 * Layout decodes the text, splits it at line feeds and hands each paragraph to LayoutParagraph,
 * then adds baselines and alignment to the lines that come back. Within a paragraph, script and
 * font are settled per character and grouped into runs, runs are shaped to measure them, lines are
 * broken, and each line is reordered and shaped again where needed. LayoutRemembered puts a cache
 * in front. The shaping calls share one HarfBuzz buffer, so results must be used or copied before
 * the next call.
 */
#include "platform/ui/text_shaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log.h"
#include "platform/ui/line_breaker.h"

namespace fw::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; offsets[i] is the byte where code point i starts, with one entry past the end.
void DecodeUtf8(std::string_view s, std::vector<char32_t>& cps, std::vector<std::uint32_t>& offsets,
                int& invalid) {
    cps.clear();
    offsets.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        offsets.push_back(static_cast<std::uint32_t>(i));
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        unsigned char b0 = byte(i);
        int length = b0 < 0x80           ? 1
                     : (b0 >> 5) == 0x6  ? 2
                     : (b0 >> 4) == 0xE  ? 3
                     : (b0 >> 3) == 0x1E ? 4
                                         : 0;
        char32_t cp = kReplacement;
        // The length test comes first, so the continuation check below stays inside the text.
        bool ok = length > 0 && i + length <= s.size();
        for (int k = 1; ok && k < length; ++k) ok = (byte(i + k) & 0xC0) == 0x80;
        if (ok) {
            switch (length) {
                case 1:
                    cp = b0;
                    break;
                case 2:
                    cp = ((b0 & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
                    break;
                case 3:
                    cp =
                        ((b0 & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
                    break;
                default:
                    cp = ((b0 & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) |
                         ((byte(i + 2) & 0x3Fu) << 6) | (byte(i + 3) & 0x3Fu);
            }
            // Overlong forms, surrogates and values past Unicode are as bad as broken bytes.
            static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
            // kLeast holds the smallest value a form of that length may carry: C0 AF decodes to
            // 0x2F, below 0x80, and is refused.
            if (cp < kLeast[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) ok = false;
        }
        if (!ok) {
            // One byte is consumed per fault, so C0 AF yields two replacement characters and
            // counts as 2; decoding picks up again at the next byte.
            ++invalid;
            cps.push_back(kReplacement);
            ++i;
            continue;
        }
        cps.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    // Lets the end of the last character be read as offsets[n], which LayoutParagraph needs for
    // line.end.
    offsets.push_back(static_cast<std::uint32_t>(s.size()));
}

bool IsMark(char32_t c) {
    // The joiners U+200C and U+200D are format characters by category, so they are named here to
    // stay in their base's font like real marks.
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return true;
    hb_unicode_general_category_t gc =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

}  // namespace

std::size_t TextLayout::GlyphCount() const {
    std::size_t n = 0;
    for (const TextLine& l : lines) n += l.glyphs.size();
    return n;
}

// Working data of one paragraph. cps and offsets point into vectors owned by Layout, so this can't
// outlive that call. Indices count from the paragraph's start, while the offsets they lead to are
// bytes in the whole text.
struct TextShaper::Paragraph {
    const char32_t* cps = nullptr;
    const std::uint32_t* offsets = nullptr;  // byte offsets, n + 1 entries
    int n = 0;

    struct Run {
        int begin;
        int end;
        FontId font;
        hb_script_t script;
    };
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    // Holds the request on the way into FriBiDi and the resolved direction afterwards.
    FriBidiParType base = FRIBIDI_PAR_LTR;
    std::vector<FontId> font;
    std::vector<hb_script_t> script;
    std::vector<int> runOf;
    std::vector<Run> runs;
    // Each run as shaped in the whole paragraph; a line that is the whole paragraph reuses it.
    std::vector<std::vector<hb_glyph_info_t>> runGlyphs;
    std::vector<std::vector<hb_glyph_position_t>> runPositions;
    std::vector<float> advance;      // per code point, from shaping the whole paragraph
    std::vector<char> clusterStart;  // a line may be cut before this code point
};

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
}

TextLayout TextShaper::LayoutRemembered(std::string_view text, const TextStyle& style) {
    // Long texts skip the cache, which also bounds the size of its keys.
    if (text.size() > kRememberedBytes) return Layout(text, style);
    if (rememberedFonts_ != fonts_.Version()) {
        remembered_.clear();
        rememberedFonts_ = fonts_.Version();
    }
    // The style's fields at fixed places, then the language with its length, then the text.
    std::string key;
    key.reserve(32 + style.language.size() + text.size());
    // Copies raw bytes, so fields match bit by bit: 0.0 and -0.0 get separate entries, which costs
    // one more layout but gives no wrong answer.
    auto put = [&key](auto value) {
        char bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        key.append(bytes, sizeof(value));
    };
    put(style.pixelSize);
    put(static_cast<int>(style.fontStyle));
    put(style.maxWidth);
    put(style.lineSpacing);
    put(static_cast<int>(style.direction));
    put(static_cast<int>(style.align));
    // Without the length, language "en" with text "ab" and language "e" with text "nab" would
    // share a key.
    put(style.language.size());
    key += style.language;
    key += text;
    if (auto it = remembered_.find(key); it != remembered_.end()) return it->second;
    // Layout raises this flag but doesn't clear it, so it is reset just before the call whose
    // result is judged.
    shapeWarned_ = false;
    TextLayout out = Layout(text, style);
    // A text with a fault is shaped (and reported) each time.
    if (shapeWarned_) return out;
    if (remembered_.size() >= kRememberedLayouts) remembered_.clear();
    remembered_.emplace(std::move(key), out);
    return out;
}

TextLayout TextShaper::Layout(std::string_view text, const TextStyle& style) {
    TextLayout out;
    TextStyle s = style;
    if (s.pixelSize <= 0 || s.pixelSize > 4096) {
        engine::Log::Warning("TextShaper: pixel size {} is out of range; 32 used", s.pixelSize);
        s.pixelSize = 32;
        shapeWarned_ = true;
    }
    const std::vector<FontId> chain = fonts_.FallbackChain(s.fontStyle, s.language);
    if (chain.empty()) {
        engine::Log::Error("TextShaper: no fonts are loaded; '{}' is not laid out", text);
        shapeWarned_ = true;
        return out;
    }
    // The first font of the chain sets the line height, so fallback glyphs don't change the
    // spacing.
    FontMetrics metrics = fonts_.Metrics(chain.front(), s.pixelSize);
    out.ascender = metrics.ascender;
    out.lineHeight = metrics.lineHeight * (std::isfinite(s.lineSpacing) ? s.lineSpacing : 1.0f);

    // Empty text has no lines, but callers still get the ascender and line height.
    if (text.empty()) return out;

    std::vector<char32_t> cps;
    std::vector<std::uint32_t> offsets;
    int invalid = 0;
    DecodeUtf8(text, cps, offsets, invalid);
    if (invalid > 0) {
        engine::Log::Warning("TextShaper: {} bytes of invalid UTF-8 drawn as U+FFFD", invalid);
        shapeWarned_ = true;
    }
    for (char32_t& c : cps) {
        if (c == U'\t') c = U' ';
    }

    int start = 0;
    const int count = static_cast<int>(cps.size());
    // Runs one step past the end, so the last paragraph is closed like the others. "a" followed by
    // a line feed therefore gives two paragraphs, the second empty.
    for (int i = 0; i <= count; ++i) {
        if (i < count && cps[i] != U'\n') continue;
        int end = i;
        if (end > start && cps[end - 1] == U'\r') --end;
        Paragraph p;
        p.cps = cps.data() + start;
        p.offsets = offsets.data() + start;
        p.n = end - start;
        LayoutParagraph(p, s, out);
        start = i + 1;
    }

    for (std::size_t k = 0; k < out.lines.size(); ++k) {
        out.lines[k].baseline = out.ascender + static_cast<float>(k) * out.lineHeight;
        out.width = std::max(out.width, out.lines[k].width);
    }
    out.height = static_cast<float>(out.lines.size()) * out.lineHeight;
    // Without a width limit, lines are aligned within the widest one, which is why the widths are
    // gathered first. In a box of 200, a line of 120 gets x 40 when centred and x 80 when set to
    // the right.
    const float box = s.maxWidth > 0.0f ? s.maxWidth : out.width;
    for (TextLine& line : out.lines) {
        TextAlign align = s.align;
        if (align == TextAlign::Natural)
            align = line.rightToLeft ? TextAlign::Right : TextAlign::Left;
        if (align == TextAlign::Center) line.x = (box - line.width) * 0.5f;
        if (align == TextAlign::Right) line.x = box - line.width;
        for (ShapedGlyph& g : line.glyphs) {
            g.x += line.x;
            g.y += line.baseline;
        }
    }
    return out;
}

// Appends lines whose glyphs are measured from the line's left end and its baseline; Layout moves
// them into place. Expects cps, offsets and n to be set and p.runs to be empty, since runs are
// appended to it.
void TextShaper::LayoutParagraph(Paragraph& p, const TextStyle& style, TextLayout& out) {
    const int n = p.n;
    const bool wantRtl = style.direction == TextDirection::RightToLeft;
    // An empty paragraph still takes a line, so blank lines keep their height. FriBiDi isn't
    // asked, so Auto counts as left to right here.
    if (n == 0) {
        TextLine empty;
        empty.begin = empty.end = p.offsets[0];
        empty.rightToLeft = wantRtl;
        out.lines.push_back(std::move(empty));
        return;
    }
    const std::vector<FontId>& chain = fonts_.FallbackChain(style.fontStyle, style.language);
    hb_language_t language = style.language.empty()
                                 ? hb_language_get_default()
                                 : hb_language_from_string(style.language.c_str(), -1);
    const int px = style.pixelSize;
    // The chain is looked up once here rather than per character.
    auto fontFor = [&](char32_t c) {
        for (FontId id : chain) {
            if (fonts_.HasGlyph(id, c)) return id;
        }
        // No font of the chain has the character, so the first one stands in with its
        // missing-glyph shape.
        return chain.front();
    };

    // Bidirectional levels of the whole paragraph. FriBiDi and HarfBuzz both take the text as
    // 32-bit code units.
    std::vector<FriBidiChar> str(p.cps, p.cps + n);
    p.types.resize(n);
    p.levels.assign(n, 0);
    std::vector<FriBidiBracketType> brackets(n);
    fribidi_get_bidi_types(str.data(), n, p.types.data());
    fribidi_get_bracket_types(str.data(), n, p.types.data(), brackets.data());
    // FRIBIDI_PAR_ON leaves the choice to the text: FriBiDi goes by the first strong character and
    // writes the result back into p.base, so paragraphRtl must be read after the call.
    p.base = style.direction == TextDirection::Auto          ? FRIBIDI_PAR_ON
             : style.direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                             : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(), n, &p.base,
                                            p.levels.data()) == 0) {
        engine::Log::Warning("TextShaper: bidirectional analysis failed; text kept left to right");
        shapeWarned_ = true;
        p.levels.assign(n, 0);
        p.base = FRIBIDI_PAR_LTR;
    }
    const bool paragraphRtl = FRIBIDI_IS_RTL(p.base);

    // Script of every character, neutrals taking their neighbours' script.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    p.script.resize(n);
    // Characters before the first real script stay INVALID in this pass and take the script that
    // follows in the backward one. A bracket that opens a Hebrew word becomes Hebrew that way, the
    // closing one already here; digits alone end up Latin.
    hb_script_t last = HB_SCRIPT_INVALID;
    for (int i = 0; i < n; ++i) {
        hb_script_t sc = hb_unicode_script(unicode, p.cps[i]);
        if (!IsNeutralScript(sc)) last = sc;
        p.script[i] = IsNeutralScript(sc) ? last : sc;
    }
    hb_script_t next = HB_SCRIPT_LATIN;
    for (int i = n - 1; i >= 0; --i) {
        if (p.script[i] == HB_SCRIPT_INVALID) {
            p.script[i] = next;
        } else {
            next = p.script[i];
        }
    }

    // Font of every character: letters take the first font that has them; marks stay with their
    // base; spaces and punctuation stay with a neighbour that has them, so runs are not cut.
    p.font.assign(n, kNoFont);
    std::vector<char> neutral(n, 0);
    for (int i = 0; i < n; ++i) {
        char32_t c = p.cps[i];
        if (IsMark(c) && i > 0) continue;  // resolved below, after the base
        hb_script_t raw = hb_unicode_script(unicode, c);
        if (IsNeutralScript(raw)) {
            neutral[i] = 1;
            continue;
        }
        p.font[i] = fontFor(c);
    }
    for (int i = 0; i < n; ++i) {
        if (p.font[i] != kNoFont) continue;
        char32_t c = p.cps[i];
        // Going left to right, the previous character's font is settled by now. A character that
        // has no font and isn't neutral is a mark.
        if (!neutral[i] && i > 0) {
            p.font[i] = p.font[i - 1];  // a mark
            continue;
        }
        FontId before = i > 0 ? p.font[i - 1] : kNoFont;
        FontId after = kNoFont;
        for (int k = i + 1; k < n && after == kNoFont; ++k) {
            if (!neutral[k]) after = p.font[k];
        }
        // Order of choice: the font before, the font after, then the chain. A comma between two
        // Cyrillic words stays in the first word's font if that has one, so the comma doesn't cut
        // the run.
        if (before != kNoFont && fonts_.HasGlyph(before, c)) {
            p.font[i] = before;
        } else if (after != kNoFont && fonts_.HasGlyph(after, c)) {
            p.font[i] = after;
        } else {
            p.font[i] = fontFor(c);
        }
    }
    for (int i = 0; i < n; ++i) {
        char32_t c = p.cps[i];
        if (c >= 0x20 && !IsBreakSpace(c) && !IsMark(c) && !fonts_.HasGlyph(p.font[i], c))
            ++out.missingGlyphs;
    }

    // Logical runs of one font, script and level.
    p.runOf.resize(n);
    for (int i = 0; i < n; ++i) {
        // In left-to-right text, "abc " followed by three Hebrew letters gives runs [0, 4) at
        // level 0 and [4, 7) at level 1; the space has taken Latin from the letters before it.
        if (p.runs.empty() || p.runs.back().font != p.font[i] ||
            p.runs.back().script != p.script[i] || p.levels[i] != p.levels[p.runs.back().begin]) {
            p.runs.push_back({i, i + 1, p.font[i], p.script[i]});
        } else {
            p.runs.back().end = i + 1;
        }
        p.runOf[i] = static_cast<int>(p.runs.size() - 1);
    }

    // Shapes [begin, end) with the text [contextBegin, contextEnd) around it for joining.
    auto shape = [&](int contextBegin, int contextEnd, int begin, int end, bool rtl) {
        // begin and end must lie within one run, as font and script come from the run at begin.
        const Paragraph::Run& run = p.runs[p.runOf[begin]];
        hb_font_t* font = fonts_.HarfBuzzFont(run.font, px);
        hb_buffer_clear_contents(buffer_);
        // The buffer is cleared before this, so a missing font leaves zero glyphs rather than
        // those of the previous call.
        if (!font) return 0u;
        // Cluster values come back as indices from contextBegin, not from begin.
        hb_buffer_add_utf32(buffer_, str.data() + contextBegin, contextEnd - contextBegin,
                            static_cast<unsigned>(begin - contextBegin), end - begin);
        hb_buffer_set_direction(buffer_, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, run.script);
        hb_buffer_set_language(buffer_, language);
        hb_buffer_set_flags(buffer_, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
        // A letter and its marks stay one cluster, so lines are never cut between them.
        hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
        hb_shape(font, buffer_, nullptr, 0);
        return hb_buffer_get_length(buffer_);
    };

    // Advances of each character as shaped in the whole paragraph, for line breaking.
    p.advance.assign(n, 0.0f);
    p.clusterStart.assign(n, 0);
    p.runGlyphs.resize(p.runs.size());
    p.runPositions.resize(p.runs.size());
    for (std::size_t r = 0; r < p.runs.size(); ++r) {
        const Paragraph::Run& run = p.runs[r];
        unsigned count = shape(0, n, run.begin, run.end, p.levels[run.begin] & 1);
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, nullptr);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, nullptr);
        // Copied, because the next shape call reuses the buffer.
        p.runGlyphs[r].assign(info, info + count);
        p.runPositions[r].assign(pos, pos + count);
        for (unsigned g = 0; g < count; ++g) {
            int c = static_cast<int>(info[g].cluster);
            // Positions are in 1/64 pixel: 640 is 10 pixels. Glyphs of one cluster add up on its
            // first character; the others keep advance 0 and clusterStart 0, which tells
            // BreakLines not to cut inside a ligature.
            p.advance[c] += static_cast<float>(pos[g].x_advance) / 64.0f;
            p.clusterStart[c] = 1;
        }
    }

    // Greedy line breaking over the logical text.
    const std::vector<std::pair<int, int>> lineRanges =
        BreakLines(p.cps, n, p.advance.data(), p.clusterStart.data(), style.maxWidth);

    // Each line in visual order: FriBiDi reorders the line, then each stretch of one run and
    // direction is shaped with the line as its context.
    std::vector<FriBidiStrIndex> map(n);
    std::vector<FriBidiLevel> lineLevels;
    for (auto [l0, l1] : lineRanges) {
        TextLine line;
        line.begin = p.offsets[l0];
        line.end = p.offsets[l1];
        line.rightToLeft = paragraphRtl;
        const int len = l1 - l0;
        if (len > 0) {
            // The reorder permutes map in place, so each line starts from the identity.
            for (int k = 0; k < n; ++k) map[k] = k;
            // A copy, since reordering puts trailing spaces back to the paragraph's level, and
            // p.levels must stay as analysed for the lines after.
            lineLevels = p.levels;
            if (fribidi_reorder_line(0, p.types.data(), len, l0, p.base, lineLevels.data(), nullptr,
                                     map.data()) == 0) {
                // Keep the logical order rather than drop the line.
                for (int k = 0; k < n; ++k) map[k] = k;
                lineLevels = p.levels;
            }
            float pen = 0.0f;
            int v = l0;
            while (v < l1) {
                // Takes the longest stretch of visual positions whose logical indices run on by
                // one, within one run and level. With map 0 1 2 3 6 5 4 the second stretch starts
                // at first = 6, steps by -1 through 5 and 4, and becomes begin 4, end 7.
                int first = map[v];
                int w = v + 1;
                bool rtl = lineLevels[first] & 1;
                int step = rtl ? -1 : 1;
                while (w < l1 && map[w] == map[w - 1] + step && p.runOf[map[w]] == p.runOf[first] &&
                       lineLevels[map[w]] == lineLevels[first]) {
                    ++w;
                }
                // HarfBuzz wants the range in logical order and returns right-to-left glyphs
                // already in visual order, so the pen below moves rightward for both directions.
                int begin = std::min(first, static_cast<int>(map[w - 1]));
                int end = std::max(first, static_cast<int>(map[w - 1])) + 1;
                const int runIndex = p.runOf[begin];
                const Paragraph::Run& run = p.runs[runIndex];
                unsigned count = 0;
                const hb_glyph_info_t* info = nullptr;
                const hb_glyph_position_t* pos = nullptr;
                if (l0 == 0 && l1 == n && begin == run.begin && end == run.end &&
                    rtl == static_cast<bool>(p.levels[run.begin] & 1)) {
                    // Same text, same context, same direction: the measuring pass already has it.
                    count = static_cast<unsigned>(p.runGlyphs[runIndex].size());
                    info = p.runGlyphs[runIndex].data();
                    pos = p.runPositions[runIndex].data();
                } else {
                    // Taking just the line as context keeps a letter at the cut from joining one
                    // that is now on another line.
                    count = shape(l0, l1, begin, end, rtl);
                    info = hb_buffer_get_glyph_infos(buffer_, nullptr);
                    pos = hb_buffer_get_glyph_positions(buffer_, nullptr);
                }
                FontId font = run.font;
                for (unsigned g = 0; g < count; ++g) {
                    ShapedGlyph glyph;
                    glyph.font = font;
                    glyph.glyph = info[g].codepoint;
                    glyph.x = pen + static_cast<float>(pos[g].x_offset) / 64.0f;
                    // HarfBuzz counts y upward, the layout downward.
                    glyph.y = -static_cast<float>(pos[g].y_offset) / 64.0f;
                    glyph.advance = static_cast<float>(pos[g].x_advance) / 64.0f;
                    // The cluster counts from the line's start, so l0 is added before the byte is
                    // looked up. A reused run was shaped from 0, and l0 is 0 in that case.
                    glyph.cluster = p.offsets[l0 + static_cast<int>(info[g].cluster)];
                    glyph.rightToLeft = rtl;
                    pen += glyph.advance;
                    line.glyphs.push_back(glyph);
                }
                v = w;
            }
            line.width = pen;
        }
        out.lines.push_back(std::move(line));
    }
}

}  // namespace fw::ui
