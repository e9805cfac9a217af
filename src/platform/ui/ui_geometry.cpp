/*
 * Maps widget shapes from local units to pixel vertices and appends them to the draw list. The
 * map, clip rectangle and inherited alpha are fixed at construction, while the texture can change
 * between calls. Each append takes the texture current at that moment, so it has to be set before
 * the shapes that use it.
 */
#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace fw::ui {

Affine2D Affine2D::FromMatrix(const engine::Matrix4x4& m) {
    // Points are rows here: m[0] and m[1] are the images of the x and y axes and m[3] is the move;
    // the depth parts are dropped.
    return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
}

Affine2D Affine2D::Then(const Affine2D& o) const {
    Affine2D r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};  // a collapsed widget maps nowhere
    float inv = 1.0f / det;
    Affine2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The move is undone in the new scale: with scale 2 and tx 10, r.a is 0.5 and r.tx is -5, so
    // 10 maps back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

UIGeometry::UIGeometry(UIDrawList& list, const Affine2D& localToPixels, const UIClipRect& clip,
                       float alpha, float pixelsPerUnit)
    : list_(list), map_(localToPixels), clip_(clip), alpha_(alpha), pixelsPerUnit_(pixelsPerUnit) {}

render::Color32 UIGeometry::Tint(const engine::Color& c) const {
    return render::Color32::FromColor({c.r, c.g, c.b, std::clamp(c.a * alpha_, 0.0f, 1.0f)});
}

void UIGeometry::AddQuad(const engine::Vector2 pos[4], const engine::Vector2 uv[4],
                         render::Color32 color) {
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the outline.
    static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    UIVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {map_.Apply(pos[i]), uv[i], color};
    list_.Append(texture_, clip_, v, 4, kQuad, 6);
}

void UIGeometry::AddRect(const engine::Rect& r, const engine::Rect& t, render::Color32 color) {
    const engine::Vector2 pos[4] = {
        {r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    // Texel rows grow downwards, so the quad's bottom takes the texel rectangle's last row.
    const engine::Vector2 uv[4] = {
        {t.x, t.yMax()}, {t.x, t.y}, {t.xMax(), t.y}, {t.xMax(), t.yMax()}};
    AddQuad(pos, uv, color);
}

void UIGeometry::AddTriangles(const engine::Vector2* pos, const engine::Vector2* uv,
                              std::size_t count, const std::uint32_t* indices,
                              std::size_t indexCount, render::Color32 color) {
    // The scratch buffer keeps its capacity between calls on a thread; its contents last only
    // until the next call.
    thread_local std::vector<UIVertex> v;
    v.resize(count);
    for (std::size_t i = 0; i < count; ++i) v[i] = {map_.Apply(pos[i]), uv[i], color};
    list_.Append(texture_, clip_, v.data(), count, indices, indexCount);
}

}  // namespace fw::ui
