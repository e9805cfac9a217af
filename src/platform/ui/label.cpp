/*
 * Turns text and style into shaped lines, then into textured rectangles. Most setters only mark
 * the label dirty when a value really changes; UpdateLayout does the work later and stores the
 * parsed mark-up, the layout and the scale it was made for. The readers call it first, while
 * OnFill draws the stored layout, so a layout has to come before the fill. Layout coordinates are
 * pixels counted down from the top of the text, whereas the widget's space is UI units counted
 * upwards, hence the scaling and subtraction wherever the two meet.
 */
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_root.h"

namespace fw::ui {

using engine::Rect;
using engine::Vector2;

// A starting rectangle only: in the default ResizeFreely mode the first layout replaces it with
// the text's size.
Label::Label() {
    width_ = 100;
    height_ = 40;
}

void Label::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    dirty_ = true;
}
void Label::SetFontSize(int value) {
    value = std::clamp(value, 1, 1024);
    if (value != fontSize_) dirty_ = true;
    fontSize_ = value;
}
void Label::SetFontStyle(FontStyle value) {
    if (value != fontStyle_) dirty_ = true;
    fontStyle_ = value;
}
void Label::SetOverflow(Overflow value) {
    if (value != overflow_) dirty_ = true;
    overflow_ = value;
}
void Label::SetAlignment(LabelAlignment value) {
    if (value != alignment_) dirty_ = true;
    alignment_ = value;
}
void Label::SetLineSpacing(float value) {
    // Infinity and NaN fall back to 1; a stored NaN would differ from itself and mark the label
    // dirty on every call.
    value = std::isfinite(value) ? std::clamp(value, 0.1f, 10.0f) : 1.0f;
    if (value != lineSpacing_) dirty_ = true;
    lineSpacing_ = value;
}
void Label::SetMaxLineCount(int value) {
    // Negative counts become 0, which means no limit.
    value = std::max(0, value);
    if (value != maxLineCount_) dirty_ = true;
    maxLineCount_ = value;
}
void Label::SetSupportEncoding(bool value) {
    if (value != supportEncoding_) dirty_ = true;
    supportEncoding_ = value;
}
void Label::SetLanguage(std::string value) {
    if (value != language_) dirty_ = true;
    language_ = std::move(value);
}

// Sizes are in pixels, and a maxWidth of 0 asks for no wrapping. The language comes from
// laidLanguage_, so UpdateLayout has to store it before calling this.
TextStyle Label::MakeStyle(int px, float maxWidth) const {
    TextStyle s;
    s.pixelSize = px;
    s.fontStyle = fontStyle_;
    s.maxWidth = maxWidth;
    s.lineSpacing = lineSpacing_;
    s.language = laidLanguage_;
    LabelAlignment a = alignment_;
    if (a == LabelAlignment::Automatic) {
        float px0 = PivotOffset().x;
        a = px0 < 0.25f   ? LabelAlignment::Natural
            : px0 > 0.75f ? LabelAlignment::Right
                          : LabelAlignment::Center;
    }
    switch (a) {
        case LabelAlignment::Left:
            s.align = TextAlign::Left;
            break;
        case LabelAlignment::Center:
            s.align = TextAlign::Center;
            break;
        case LabelAlignment::Right:
            s.align = TextAlign::Right;
            break;
        default:
            s.align = TextAlign::Natural;
            break;
    }
    return s;
}

void Label::UpdateLayout() {
    UIRoot* root = Root();
    UpdateLayout(root ? root->PixelsPerUnit() : 1.0f);
}

// Does nothing unless a setter marked the label dirty or the scale, the language or a relevant
// side of the rectangle changed. ppu is a divisor and must not be zero.
void Label::UpdateLayout(float ppu) {
    const std::string& lang = language_.empty() ? UIModule::Get().DefaultLanguage() : language_;
    const bool sizeMatters = overflow_ != Overflow::ResizeFreely;
    // ResizeFreely ignores the rectangle and ResizeHeight its height, because those modes write
    // these values themselves. The language is compared because the toolkit's default can change
    // without a setter being called here.
    if (!dirty_ && std::fabs(1.0f / ppu - unitsPerPixel_) < 1e-6f && lang == laidLanguage_ &&
        (!sizeMatters ||
         (laidWidth_ == width_ && (overflow_ == Overflow::ResizeHeight || laidHeight_ == height_))))
        return;
    dirty_ = false;
    laidLanguage_ = lang;
    unitsPerPixel_ = 1.0f / ppu;

    if (supportEncoding_) {
        markup_ = ColorMarkup::Parse(text_);
    } else {
        // Without mark-up the text is kept as typed and has no colour spans, so brackets appear as
        // ordinary characters.
        markup_ = MarkupText{text_, {}};
    }
    TextShaper& shaper = UIModule::Get().Shaper();
    // A 32-unit font at 1.5 pixels per unit is laid out at 48 pixels; tiny scales still give at
    // least 1.
    const int fullSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * ppu)));
    const float boxW = static_cast<float>(width_) * ppu;
    const float boxH = static_cast<float>(height_) * ppu;
    // Drops the lines after the first n and measures the rest again, since the widest line may be
    // among those dropped. With n = 0 both width and height become 0.
    auto limitLines = [&](TextLayout& l, std::size_t n) {
        if (l.lines.size() <= n) return;
        l.lines.resize(n);
        l.height = static_cast<float>(n) * l.lineHeight;
        l.width = 0.0f;
        for (auto& line : l.lines) l.width = std::max(l.width, line.width);
    };
    // No limit is written as the largest size_t, so the comparisons below need no special case.
    const std::size_t maxLines =
        maxLineCount_ > 0 ? static_cast<std::size_t>(maxLineCount_) : static_cast<std::size_t>(-1);

    switch (overflow_) {
        case Overflow::ResizeFreely: {
            pixelSize_ = fullSize;
            layout_ = shaper.LayoutRemembered(markup_.text, MakeStyle(pixelSize_, 0.0f));
            limitLines(layout_, maxLines);
            // Rounds up so the text is not cut, less a small tolerance: 150 pixels at 1.5 per unit
            // should give 100 units, not 101 because of a float error.
            SetDimensions(static_cast<int>(std::ceil(layout_.width / ppu - 1e-3f)),
                          static_cast<int>(std::ceil(layout_.height / ppu - 1e-3f)));
            break;
        }
        case Overflow::ResizeHeight: {
            pixelSize_ = fullSize;
            layout_ = shaper.LayoutRemembered(markup_.text, MakeStyle(pixelSize_, boxW));
            limitLines(layout_, maxLines);
            // Only the height is written; the width is the wrapping limit and stays as set.
            SetHeight(static_cast<int>(std::ceil(layout_.height / ppu - 1e-3f)));
            break;
        }
        case Overflow::ClampContent: {
            pixelSize_ = fullSize;
            layout_ = shaper.LayoutRemembered(markup_.text, MakeStyle(pixelSize_, boxW));
            // Whole lines only: a box of 100 pixels with 30-pixel lines keeps 3, and a box lower
            // than one line keeps none. The tolerance saves a line when the division lands just
            // under a whole number.
            std::size_t fit =
                layout_.lineHeight > 0.0f
                    ? static_cast<std::size_t>(std::floor(boxH / layout_.lineHeight + 1e-3f))
                    : 0;
            limitLines(layout_, std::min(fit, maxLines));
            break;
        }
        case Overflow::ShrinkContent: {
            // Half a pixel of slack keeps rounding from shrinking text that really fits. Too many
            // lines also count as not fitting, so a line limit can reduce the font size too.
            auto fits = [&](const TextLayout& l) {
                return l.height <= boxH + 0.5f && l.width <= boxW + 0.5f &&
                       l.lines.size() <= maxLines;
            };
            pixelSize_ = fullSize;
            layout_ = shaper.LayoutRemembered(markup_.text, MakeStyle(pixelSize_, boxW));
            if (!fits(layout_)) {
                // The largest size that fits, by halving the range; below the smallest the text
                // is drawn at the smallest size and clamped.
                int lo = std::max(1, fullSize / 8), hi = fullSize - 1;
                // The smallest size is tried first; if even that does not fit, the search is
                // skipped. A full size of 64 searches from 8 to 63.
                TextLayout best = shaper.LayoutRemembered(markup_.text, MakeStyle(lo, boxW));
                int bestSize = lo;
                if (fits(best)) {
                    while (lo < hi) {
                        // Rounding up guarantees progress: with lo = 8 and hi = 9 this tries 9,
                        // while rounding down would try 8 for ever.
                        int mid = (lo + hi + 1) / 2;
                        TextLayout l = shaper.LayoutRemembered(markup_.text, MakeStyle(mid, boxW));
                        if (fits(l)) {
                            lo = mid;
                            best = std::move(l);
                            bestSize = mid;
                        } else {
                            hi = mid - 1;
                        }
                    }
                }
                pixelSize_ = bestSize;
                layout_ = std::move(best);
                std::size_t fit =
                    layout_.lineHeight > 0.0f
                        ? static_cast<std::size_t>(std::floor(boxH / layout_.lineHeight + 1e-3f))
                        : 0;
                // At least one line stays, even in a box lower than a line, unlike ClampContent.
                limitLines(layout_, std::min(std::max<std::size_t>(fit, 1), maxLines));
            }
            break;
        }
    }
    // Taken after the switch, so these hold the rectangle as the resizing modes left it.
    laidWidth_ = width_;
    laidHeight_ = height_;
}

const TextLayout& Label::Layout() {
    UpdateLayout();
    return layout_;
}

const std::string& Label::PlainText() {
    UpdateLayout();
    return markup_.text;
}

// Asking for the draw list makes the toolkit fill it if needed, and that fill sets the count.
// Without a UI module the count of the last fill is returned.
int Label::DrawnGlyphs() {
    if (UIModule* ui = UIModule::TryGet()) ui->DrawList();
    return drawnGlyphs_;
}

Vector2 Label::PrintedSize() {
    UpdateLayout();
    return {layout_.width * unitsPerPixel_, layout_.height * unitsPerPixel_};
}

// A 32-unit font shrunk from 48 to 30 pixels at 1.5 pixels per unit reports 20.
float Label::DrawnFontSize() {
    UpdateLayout();
    return static_cast<float>(pixelSize_) * unitsPerPixel_;
}

// Gives the height of the text's upper edge in the label's space, where y grows upwards. Automatic
// takes the side from the pivot, with 1 at the top.
float Label::TopOfText(float textHeight) const {
    const Rect r = LocalRect();
    VerticalAlignment v = verticalAlignment_;
    if (v == VerticalAlignment::Automatic) {
        float py = PivotOffset().y;
        v = py > 0.75f   ? VerticalAlignment::Top
            : py < 0.25f ? VerticalAlignment::Bottom
                         : VerticalAlignment::Middle;
    }
    switch (v) {
        case VerticalAlignment::Bottom:
            return r.y + textHeight;
        case VerticalAlignment::Middle:
            // Half the spare height goes above: a 40-unit text in a 100-unit box starts 30 below
            // the top. Text taller than the box sticks out equally at both ends.
            return r.yMax() - (r.height - textHeight) * 0.5f;
        default:
            return r.yMax();
    }
}

// Negative offsets count as 0, and offsets past the text land on the last line.
Vector2 Label::CaretPosition(int offset) {
    UpdateLayout();
    const float k = unitsPerPixel_;
    const float top = TopOfText(layout_.height * k);
    const Rect r = LocalRect();
    const auto at = static_cast<std::size_t>(std::max(0, offset));
    for (std::size_t n = 0; n < layout_.lines.size(); ++n) {
        const TextLine& line = layout_.lines[n];
        const bool last = n + 1 == layout_.lines.size();
        // An offset equal to a line's end stays on that line instead of moving to the start of the
        // next.
        if (at > line.end && !last) continue;
        // Used when no glyph lies at or after the offset: the end of the line in reading
        // direction, which is the left edge for right-to-left text.
        float x = line.x + (line.rightToLeft ? 0.0f : line.width);
        for (const ShapedGlyph& g : line.glyphs) {
            if (g.cluster >= at) {
                x = g.rightToLeft ? g.x + g.advance : g.x;
                break;
            }
        }
        // The part of the line height below the baseline is added: with a line height of 40, an
        // ascender of 30 and a baseline at 30, the bottom lies 40 pixels under the top.
        float bottom = top - (line.baseline + (layout_.lineHeight - layout_.ascender)) * k;
        return {r.x + x * k, bottom};
    }
    // With no lines at all, the caret stands at the left edge, one line height below the text's
    // top.
    return {r.x, top - layout_.lineHeight * k};
}

void Label::OnFill(UIGeometry& g) {
    drawnGlyphs_ = 0;
    UIModule& ui = UIModule::Get();
    GlyphAtlas& atlas = ui.Glyphs();
    const float k = unitsPerPixel_;
    const float top = TopOfText(layout_.height * k);
    const float left = LocalRect().x;

    struct Quad {
        Rect pos;
        Rect tex;
        int page;
        render::Color32 color;
    };
    // Collected once and drawn several times when there is an effect. The buffer is shared by all
    // labels on the thread to reuse its memory, so it is cleared on each fill.
    thread_local std::vector<Quad> quads;
    quads.clear();
    for (const TextLine& line : layout_.lines) {
        for (const ShapedGlyph& sg : line.glyphs) {
            const AtlasGlyph& ag = atlas.Glyph(sg.font, sg.glyph, pixelSize_);
            if (ag.page < 0 || ag.width <= 0 || ag.height <= 0) continue;
            // Whole pixels keep the glyph images sharp.
            const float gx = std::round(sg.x) + static_cast<float>(ag.bearingX);
            const float gy = std::round(sg.y) - static_cast<float>(ag.bearingY);
            // The layout counts down, but a Rect starts at its lower edge, so the glyph's height
            // is added before subtracting from the top.
            Rect pos{left + gx * k, top - (gy + static_cast<float>(ag.height)) * k,
                     static_cast<float>(ag.width) * k, static_cast<float>(ag.height) * k};
            engine::Color c = color_;
            // A span replaces the colour but multiplies the opacity: 0.5 on the label and 0.5 on
            // the span give 0.25, so fading a label fades its marked text as well.
            if (int span = markup_.SpanAt(sg.cluster); span >= 0) {
                const engine::Color& m = markup_.spans[static_cast<std::size_t>(span)].color;
                c = {m.r, m.g, m.b, color_.a * m.a};
            }
            quads.push_back({pos,
                             Rect{static_cast<float>(ag.x), static_cast<float>(ag.y),
                                  static_cast<float>(ag.width), static_cast<float>(ag.height)},
                             ag.page, g.Tint(c)});
        }
    }
    // The texture is set only when the page changes; -1 matches no stored quad, so the first quad
    // always sets it.
    auto draw = [&](Vector2 offset, const render::Color32* override) {
        int page = -1;
        for (const Quad& q : quads) {
            if (q.page != page) {
                page = q.page;
                g.SetTexture(ui.GlyphPageTexture(page));
            }
            Rect p = q.pos;
            p.x += offset.x;
            p.y += offset.y;
            g.AddRect(p, q.tex, override ? *override : q.color);
        }
    };
    if (effect != LabelEffect::None) {
        engine::Color ec = effectColor;
        // The effect fades together with the text. Its passes come before the text's own, so no
        // glyph's shadow covers a neighbouring glyph.
        ec.a *= color_.a;
        const render::Color32 e = g.Tint(ec);
        const Vector2 d = effectDistance;
        if (effect == LabelEffect::Shadow) {
            // The y distance is negated so that a positive value moves the shadow down.
            draw({d.x, -d.y}, &e);
        } else {
            // Eight directions: four alone leave notches at the glyphs' straight edges.
            for (Vector2 o :
                 {Vector2{-d.x, -d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{d.x, d.y},
                  Vector2{-d.x, 0}, Vector2{d.x, 0}, Vector2{0, -d.y}, Vector2{0, d.y}})
                draw(o, &e);
        }
    }
    draw({0.0f, 0.0f}, nullptr);
    // Each glyph counts once, however many passes the effect added.
    drawnGlyphs_ = static_cast<int>(quads.size());

    if (showCaret && caret >= 0) {
        Vector2 p = CaretPosition(caret);
        float h = layout_.lineHeight * k;
        g.SetNoTexture();
        // A bar 2 units wide, centred on the caret position and one line high.
        g.AddRect(Rect{p.x - 1.0f, p.y, 2.0f, h}, Rect{0, 0, 0, 0}, g.Tint(color_));
    }
}

}  // namespace fw::ui
