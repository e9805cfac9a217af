/*
 * Turns a named atlas sprite into quads or triangles for the widget's geometry. OnFill looks the
 * sprite up through GetSpriteData, sets the atlas texture and passes on to the fill for type_.
 * Positions are in the widget's local rectangle with y upwards, while texture coordinates are
 * texels with rows running downwards, so the fills flip the vertical axis where they pair the two.
 * A missing sprite draws nothing and is logged once until the atlas or the name changes.
 */
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/ui_module.h"

namespace fw::ui {

using engine::Rect;
using engine::Vector2;

void Sprite::SetAtlas(std::shared_ptr<SpriteAtlas> value) {
    atlas_ = std::move(value);
    warned_ = false;
}

void Sprite::SetAtlas(const std::string& path) {
    SetAtlas(SpriteAtlas::Load(path));
}

void Sprite::SetSpriteName(std::string value) {
    // Setting the same name again, even every frame, does not bring the warning back.
    if (value != spriteName_) warned_ = false;
    spriteName_ = std::move(value);
}

void Sprite::SetFillAmount(float value) {
    // NaN would pass through clamp, so non-finite values become 0; that includes infinity, which
    // does not count as full.
    fillAmount_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

const SpriteAtlas* Sprite::ResolveAtlas() const {
    // The sprite's own atlas wins over the default one. The result can be null, which
    // GetSpriteData reports as a missing sprite.
    if (atlas_) return atlas_.get();
    return UIModule::Get().DefaultAtlas().get();
}

void Sprite::OnEnable() {
    Widget::OnEnable();
    ResolveAtlas();
}

const SpriteData* Sprite::GetSpriteData() const {
    // An empty name means nothing to draw and is not worth a warning.
    if (spriteName_.empty()) return nullptr;
    const SpriteAtlas* a = ResolveAtlas();
    const SpriteData* s = a ? a->GetSprite(spriteName_) : nullptr;
    if (!s && !warned_) {
        // GetSpriteData runs on each fill, so without this flag a wrong name would flood the log.
        // It is mutable because the lookup is const.
        warned_ = true;
        engine::Log::Warning("Sprite '{}': no sprite '{}' in atlas '{}'", gameObject()->name(),
                             spriteName_, a ? a->Name() : std::string("(none)"));
    }
    return s;
}

void Sprite::MakePixelPerfect() {
    if (const SpriteData* s = GetSpriteData()) SetDimensions(s->width, s->height);
}

void Sprite::OnFill(UIGeometry& g) {
    const SpriteData* s = GetSpriteData();
    if (!s || width_ <= 0 || height_ <= 0) return;
    // ResolveAtlas needs no null check here: a sprite was just found in that atlas.
    g.SetTexture(ResolveAtlas()->Texture());
    switch (type_) {
        case SpriteType::Simple:
            FillSimple(g, *s);
            break;
        case SpriteType::Sliced:
            FillSliced(g, *s);
            break;
        case SpriteType::Filled:
            FillFilled(g, *s);
            break;
    }
}

void Sprite::FillSimple(UIGeometry& g, const SpriteData& s) const {
    g.AddRect(LocalRect(),
              Rect{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.width),
                   static_cast<float>(s.height)},
              g.Tint(color_));
}

void Sprite::FillSliced(UIGeometry& g, const SpriteData& s) const {
    if (!s.HasBorder()) {
        FillSimple(g, s);
        return;
    }
    const Rect r = LocalRect();
    float bl = static_cast<float>(s.borderLeft), br = static_cast<float>(s.borderRight);
    float bb = static_cast<float>(s.borderBottom), bt = static_cast<float>(s.borderTop);
    // Borders wider than the widget shrink together, so the corners never overlap.
    if (bl + br > r.width && bl + br > 0.0f) {
        // Borders of 20 and 20 in a width of 30 give k = 0.75 and become 15 each. The texture cuts
        // below keep the full border, so corners are squeezed, not cropped.
        float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0.0f) {
        float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    // Four cuts on each axis make a 3 by 3 grid; us and vs hold the matching cuts in the texture.
    const float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    const float sx = static_cast<float>(s.x), sy = static_cast<float>(s.y);
    const float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
    const float us[4] = {sx, sx + static_cast<float>(s.borderLeft),
                         sx + sw - static_cast<float>(s.borderRight), sx + sw};
    // Texel rows run downwards: the bottom of the widget takes the sprite's last rows.
    const float vs[4] = {sy + sh, sy + sh - static_cast<float>(s.borderBottom),
                         sy + static_cast<float>(s.borderTop), sy};
    const render::Color32 c = g.Tint(color_);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Shrunken borders leave no middle column or row, and a border of 0 leaves no outer
            // one; such cells are skipped.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            // Corners go bottom left, top left, top right, bottom right, and uv must keep the same
            // order.
            const Vector2 pos[4] = {
                {xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
            const Vector2 uv[4] = {
                {us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            g.AddQuad(pos, uv, c);
        }
    }
}

void Sprite::FillFilled(UIGeometry& g, const SpriteData& s) const {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    const Rect r = LocalRect();
    const float sx = static_cast<float>(s.x), sy = static_cast<float>(s.y);
    const float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
    const render::Color32 c = g.Tint(color_);
    if (fillDirection_ == FillDirection::Horizontal) {
        // Rectangle and texels are cut by the same share, so the image is cropped and not
        // squeezed. At f = 0.25, a widget 200 wide with a 64-texel sprite draws 50 units from 16
        // texels.
        Rect part = r, tex{sx, sy, sw, sh};
        part.width = r.width * f;
        tex.width = sw * f;
        if (invert) {
            part.x = r.xMax() - part.width;
            tex.x = sx + sw - tex.width;
        }
        g.AddRect(part, tex, c);
        return;
    }
    if (fillDirection_ == FillDirection::Vertical) {
        Rect part = r, tex{sx, sy, sw, sh};
        // The part drawn from the bottom needs the last rows: with sh = 40 and f = 0.25 it takes
        // 10 rows starting at sy + 30.
        part.height = r.height * f;
        tex.height = sh * f;
        if (invert)
            part.y = r.yMax() - part.height;  // the top rows, which come first in the texture
        else
            tex.y = sy + sh - tex.height;
        g.AddRect(part, tex, c);
        return;
    }
    // Radial: a fan from the centre over the swept part of the rectangle, worked out on the unit
    // square so that the quarters meet at the corners whatever the widget's proportions.
    const float degrees = 360.0f * f;
    const float start = 90.0f;
    const float end = invert ? start + degrees : start - degrees;
    std::vector<float> angles{start};
    for (int k = 0; k < 4; ++k) {
        // The rectangle's corners in the order the sweep meets them: 45, -45, -135, -225, or 135,
        // 225, 315, 405 when inverted.
        float corner =
            invert ? 135.0f + 90.0f * static_cast<float>(k) : 45.0f - 90.0f * static_cast<float>(k);
        // Each corner passed needs its own point, or the fan would cut straight across it. The
        // strict tests avoid doubling the end point. At f = 0.5 the angles are 90, 45, -45, -90.
        if (invert ? (corner > start && corner < end) : (corner < start && corner > end))
            angles.push_back(corner);
    }
    angles.push_back(end);
    const Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const Vector2 texCentre{sx + sw * 0.5f, sy + sh * 0.5f};
    std::vector<Vector2> pos{centre}, uv{texCentre};
    for (float a : angles) {
        float rad = a * engine::Mathf::Deg2Rad;
        Vector2 d{std::cos(rad), std::sin(rad)};
        // Dividing by the larger component puts the point on the square's edge: 45 degrees gives
        // (0.71, 0.71) and then (1, 1). Sine and cosine are not both zero, so m is positive.
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        d /= m;  // onto the square's edge
        pos.push_back({centre.x + d.x * r.width * 0.5f, centre.y + d.y * r.height * 0.5f});
        // The minus sign turns upward y into downward texel rows.
        uv.push_back({texCentre.x + d.x * sw * 0.5f, texCentre.y - d.y * sh * 0.5f});
    }
    std::vector<std::uint32_t> idx;
    // Point 0 is the centre and joins each neighbouring pair: the half sweep has 5 points and 3
    // triangles. The winding turns round with invert, which SoftwareUIRenderer evens out.
    for (std::uint32_t i = 1; i + 1 < pos.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
    g.AddTriangles(pos.data(), uv.data(), pos.size(), idx.data(), idx.size(), c);
}

}  // namespace fw::ui
