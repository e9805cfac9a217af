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

Label::Label() {
    width = 100;
    height = 40;
}

void Label::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    dirty = true;
}
void Label::SetFontSize(int value) {
    value = std::clamp(value, 1, 1024);
    if (value != fontSize) dirty = true;
    fontSize = value;
}
void Label::SetFontStyle(FontStyle value) {
    if (value != fontStyle) dirty = true;
    fontStyle = value;
}
void Label::SetOverflow(Overflow value) {
    if (value != overflow) dirty = true;
    overflow = value;
}
void Label::SetAlignment(LabelAlignment value) {
    if (value != alignment) dirty = true;
    alignment = value;
}
void Label::SetLineSpacing(float value) {
    value = std::isfinite(value) ? std::clamp(value, 0.1f, 10.0f) : 1.0f;
    if (value != lineSpacing) dirty = true;
    lineSpacing = value;
}
void Label::SetMaxLineCount(int value) {
    value = std::max(0, value);
    if (value != maxLineCount) dirty = true;
    maxLineCount = value;
}
void Label::SetSupportEncoding(bool value) {
    if (value != supportEncoding) dirty = true;
    supportEncoding = value;
}
void Label::SetLanguage(std::string value) {
    if (value != language) dirty = true;
    language = std::move(value);
}

TextStyle Label::MakeStyle(int px, float maxWidth) const {
    TextStyle s;
    s.pixelSize = px;
    s.fontStyle = fontStyle;
    s.maxWidth = maxWidth;
    s.lineSpacing = lineSpacing;
    s.language = laidLanguage;
    LabelAlignment a = alignment;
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

void Label::UpdateLayout(float ppu) {
    const std::string& lang = language.empty() ? UIModule::Get().DefaultLanguage() : language;
    const bool sizeMatters = overflow != Overflow::ResizeFreely;
    if (!dirty && std::fabs(1.0f / ppu - unitsPerPixel) < 1e-6f && lang == laidLanguage &&
        (!sizeMatters ||
         (laidWidth == width && (overflow == Overflow::ResizeHeight || laidHeight == height))))
        return;
    dirty = false;
    laidLanguage = lang;
    unitsPerPixel = 1.0f / ppu;

    if (supportEncoding) {
        markup = ColorMarkup::Parse(text);
    } else {
        markup = MarkupText{text, {}};
    }
    TextShaper& shaper = UIModule::Get().Shaper();
    const int fullSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * ppu)));
    const float boxW = static_cast<float>(width) * ppu;
    const float boxH = static_cast<float>(height) * ppu;
    auto limitLines = [&](TextLayout& l, std::size_t n) {
        if (l.lines.size() <= n) return;
        l.lines.resize(n);
        l.height = static_cast<float>(n) * l.lineHeight;
        l.width = 0.0f;
        for (auto& line : l.lines) l.width = std::max(l.width, line.width);
    };
    const std::size_t maxLines =
        maxLineCount > 0 ? static_cast<std::size_t>(maxLineCount) : static_cast<std::size_t>(-1);

    switch (overflow) {
        case Overflow::ResizeFreely: {
            pixelSize = fullSize;
            layout = shaper.Layout(markup.text, MakeStyle(pixelSize, 0.0f));
            limitLines(layout, maxLines);
            SetDimensions(static_cast<int>(std::ceil(layout.width / ppu - 1e-3f)),
                          static_cast<int>(std::ceil(layout.height / ppu - 1e-3f)));
            break;
        }
        case Overflow::ResizeHeight: {
            pixelSize = fullSize;
            layout = shaper.Layout(markup.text, MakeStyle(pixelSize, boxW));
            limitLines(layout, maxLines);
            SetHeight(static_cast<int>(std::ceil(layout.height / ppu - 1e-3f)));
            break;
        }
        case Overflow::ClampContent: {
            pixelSize = fullSize;
            layout = shaper.Layout(markup.text, MakeStyle(pixelSize, boxW));
            std::size_t fit =
                layout.lineHeight > 0.0f
                    ? static_cast<std::size_t>(std::floor(boxH / layout.lineHeight + 1e-3f))
                    : 0;
            limitLines(layout, std::min(fit, maxLines));
            break;
        }
        case Overflow::ShrinkContent: {
            auto fits = [&](const TextLayout& l) {
                return l.height <= boxH + 0.5f && l.width <= boxW + 0.5f &&
                       l.lines.size() <= maxLines;
            };
            pixelSize = fullSize;
            layout = shaper.Layout(markup.text, MakeStyle(pixelSize, boxW));
            if (!fits(layout)) {
                // The largest size that fits, by halving the range; below the smallest the text
                // is drawn at the smallest size and clamped.
                int lo = std::max(1, fullSize / 8), hi = fullSize - 1;
                TextLayout best = shaper.Layout(markup.text, MakeStyle(lo, boxW));
                int bestSize = lo;
                if (fits(best)) {
                    while (lo < hi) {
                        int mid = (lo + hi + 1) / 2;
                        TextLayout l = shaper.Layout(markup.text, MakeStyle(mid, boxW));
                        if (fits(l)) {
                            lo = mid;
                            best = std::move(l);
                            bestSize = mid;
                        } else {
                            hi = mid - 1;
                        }
                    }
                }
                pixelSize = bestSize;
                layout = std::move(best);
                std::size_t fit =
                    layout.lineHeight > 0.0f
                        ? static_cast<std::size_t>(std::floor(boxH / layout.lineHeight + 1e-3f))
                        : 0;
                limitLines(layout, std::min(std::max<std::size_t>(fit, 1), maxLines));
            }
            break;
        }
    }
    laidWidth = width;
    laidHeight = height;
}

const TextLayout& Label::Layout() {
    UpdateLayout();
    return layout;
}

const std::string& Label::PlainText() {
    UpdateLayout();
    return markup.text;
}

Vector2 Label::PrintedSize() {
    UpdateLayout();
    return {layout.width * unitsPerPixel, layout.height * unitsPerPixel};
}

float Label::DrawnFontSize() {
    UpdateLayout();
    return static_cast<float>(pixelSize) * unitsPerPixel;
}

float Label::TopOfText(float textHeight) const {
    const Rect r = LocalRect();
    VerticalAlignment v = verticalAlignment;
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
            return r.yMax() - (r.height - textHeight) * 0.5f;
        default:
            return r.yMax();
    }
}

Vector2 Label::CaretPosition(int offset) {
    UpdateLayout();
    const float k = unitsPerPixel;
    const float top = TopOfText(layout.height * k);
    const Rect r = LocalRect();
    const auto at = static_cast<std::size_t>(std::max(0, offset));
    for (std::size_t n = 0; n < layout.lines.size(); ++n) {
        const TextLine& line = layout.lines[n];
        const bool last = n + 1 == layout.lines.size();
        if (at > line.end && !last) continue;
        float x = line.x + (line.rightToLeft ? 0.0f : line.width);
        for (const ShapedGlyph& g : line.glyphs) {
            if (g.cluster >= at) {
                x = g.rightToLeft ? g.x + g.advance : g.x;
                break;
            }
        }
        float bottom = top - (line.baseline + (layout.lineHeight - layout.ascender)) * k;
        return {r.x + x * k, bottom};
    }
    return {r.x, top - layout.lineHeight * k};
}

void Label::OnFill(UIGeometry& g) {
    drawnGlyphs = 0;
    UIModule& ui = UIModule::Get();
    GlyphAtlas& atlas = ui.Glyphs();
    const float k = unitsPerPixel;
    const float top = TopOfText(layout.height * k);
    const float left = LocalRect().x;

    struct Quad {
        Rect pos;
        Rect tex;
        int page;
        render::Color32 color;
    };
    thread_local std::vector<Quad> quads;
    quads.clear();
    for (const TextLine& line : layout.lines) {
        for (const ShapedGlyph& sg : line.glyphs) {
            const AtlasGlyph& ag = atlas.Glyph(sg.font, sg.glyph, pixelSize);
            if (ag.page < 0 || ag.width <= 0 || ag.height <= 0) continue;
            // Whole pixels keep the glyph images sharp.
            const float gx = std::round(sg.x) + static_cast<float>(ag.bearingX);
            const float gy = std::round(sg.y) - static_cast<float>(ag.bearingY);
            Rect pos{left + gx * k, top - (gy + static_cast<float>(ag.height)) * k,
                     static_cast<float>(ag.width) * k, static_cast<float>(ag.height) * k};
            engine::Color c = color;
            if (int span = markup.SpanAt(sg.cluster); span >= 0) {
                const engine::Color& m = markup.spans[static_cast<std::size_t>(span)].color;
                c = {m.r, m.g, m.b, color.a * m.a};
            }
            quads.push_back({pos,
                             Rect{static_cast<float>(ag.x), static_cast<float>(ag.y),
                                  static_cast<float>(ag.width), static_cast<float>(ag.height)},
                             ag.page, g.Tint(c)});
        }
    }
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
        ec.a *= color.a;
        const render::Color32 e = g.Tint(ec);
        const Vector2 d = effectDistance;
        if (effect == LabelEffect::Shadow) {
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
    drawnGlyphs = static_cast<int>(quads.size());

    if (showCaret && caret >= 0) {
        Vector2 p = CaretPosition(caret);
        float h = layout.lineHeight * k;
        g.SetNoTexture();
        g.AddRect(Rect{p.x - 1.0f, p.y, 2.0f, h}, Rect{0, 0, 0, 0}, g.Tint(color));
    }
}

}  // namespace fw::ui
