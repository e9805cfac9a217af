#pragma once
// Where a widget puts its triangles while the draw list is built: the widget gives them in its
// own space (UI units, y up, origin at its pivot) and this maps them to screen pixels under the
// widget's clip rectangle.
#include <cstdint>

#include "platform/mathf.h"
#include "platform/ui/ui_draw_list.h"

namespace fw::ui {

// A 2D affine map: p' = (a * x + c * y + tx, b * x + d * y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    engine::Vector2 Apply(engine::Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // The x/y part of a transform matrix (rotation about the screen's normal, scale, moves).
    static Affine2D FromMatrix(const engine::Matrix4x4& m);
    Affine2D Then(const Affine2D& outer) const;  // outer(this(p))
    Affine2D Inverse() const;
};

class UIGeometry {
public:
    UIGeometry(UIDrawList& list, const Affine2D& localToPixels, const UIClipRect& clip, float alpha,
               float pixelsPerUnit);

    // Texture of the triangles that follow (kNoTexture: plain colour).
    void SetTexture(const UITexture& t) { texture_ = t; }
    void SetNoTexture() { texture_ = {}; }

    // A quad, corners bottom-left, top-left, top-right, bottom-right, in local units.
    void AddQuad(const engine::Vector2 pos[4], const engine::Vector2 uv[4], render::Color32 color);
    // An axis-aligned rectangle of local space with a texel rectangle (x, y its top-left texel).
    void AddRect(const engine::Rect& local, const engine::Rect& texels, render::Color32 color);
    // Triangles of local vertices (three indices each).
    void AddTriangles(const engine::Vector2* pos, const engine::Vector2* uv, std::size_t count,
                      const std::uint32_t* indices, std::size_t indexCount, render::Color32 color);

    // The widget's colour with the alpha it inherits from above.
    render::Color32 Tint(const engine::Color& color) const;
    float Alpha() const { return alpha_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const Affine2D& LocalToPixels() const { return map_; }
    const UIClipRect& Clip() const { return clip_; }

private:
    UIDrawList& list_;
    Affine2D map_;
    UIClipRect clip_;
    float alpha_;
    float pixelsPerUnit_;
    UITexture texture_;
};

}  // namespace fw::ui
