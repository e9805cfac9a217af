/*
 * Draws textured, tinted triangles by testing pixel centres against three edge functions. Draw
 * sizes or clears target_ and hands it to Rasterize, which keeps no state and can draw into any
 * image. Commands and their triangles are blended in list order, so later ones land on top.
 * Positions and clip rectangles have y upwards, while the image is stored from the top row down;
 * the flip happens where the pixel is addressed.
 */
#include "platform/ui/software_ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fw::ui {
namespace {

using engine::Vector2;

// Twice the signed area of triangle a, b, p: positive when p is left of the line from a to b. For
// (0,0), (4,0), (0,4) it gives 16, and the sign tells the winding.
float Edge(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Exactly one of two triangles sharing an edge owns the pixels on it, so translucent quads
// built of two triangles do not blend their diagonal twice.
bool OwnsEdge(Vector2 a, Vector2 b) {
    // Triangles wound the same way run along a shared edge in opposite directions, so one of them
    // passes. A diagonal from (0,0) to (4,4) has dy = 4 and fails; the way back has dy = -4 and
    // owns it.
    float dy = b.y - a.y, dx = b.x - a.x;
    return dy < 0.0f || (dy == 0.0f && dx > 0.0f);
}

struct Sample {
    float r, g, b, a;  // 0..1
};

Sample Texel(const UITexture* t, Vector2 uv) {
    // White leaves the vertex colour unchanged, so untextured shapes go through the same path.
    if (!t || !t->pixels || t->width <= 0 || t->height <= 0) return {1, 1, 1, 1};
    // uv is in texels, not 0..1: 3.99 picks texel 3, and values outside the texture take its edge
    // texel.
    int x = std::clamp(static_cast<int>(std::floor(uv.x)), 0, t->width - 1);
    int y = std::clamp(static_cast<int>(std::floor(uv.y)), 0, t->height - 1);
    std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(t->width) +
                    static_cast<std::size_t>(x);
    // The single channel is coverage; the colour comes from the vertices alone.
    if (t->format == UITextureFormat::Alpha8) return {1, 1, 1, t->pixels[i] / 255.0f};
    const std::uint8_t* p = t->pixels + 4 * i;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace

void SoftwareUIRenderer::Draw(const UIDrawList& list) {
    const int w = std::max(0, list.screenWidth), h = std::max(0, list.screenHeight);
    if (target_.Width() != w || target_.Height() != h) {
        // A change of size replaces the image, so earlier contents are lost even when clearColor
        // is unset; opaque black fills it then.
        target_ = render::Image(w, h, clearColor.value_or(render::Color32{0, 0, 0, 255}));
    } else if (clearColor) {
        auto& px = target_.MutablePixels();
        for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
            px[i] = clearColor->r;
            px[i + 1] = clearColor->g;
            px[i + 2] = clearColor->b;
            px[i + 3] = clearColor->a;
        }
    }
    Rasterize(list, target_);
}

void SoftwareUIRenderer::Rasterize(const UIDrawList& list, render::Image& image) {
    const int W = image.Width(), H = image.Height();
    if (W == 0 || H == 0) return;
    auto& pixels = image.MutablePixels();
    const UIClipRect screen{0, 0, W, H};
    for (const UIDrawCommand& cmd : list.commands) {
        const UITexture* tex = cmd.texture == kNoTexture ? nullptr : list.FindTexture(cmd.texture);
        // Limiting the clip to the screen also keeps the pixel writes below inside the image.
        const UIClipRect clip = cmd.clip.Intersect(screen);
        if (clip.Empty()) continue;
        const std::uint32_t end = std::min<std::uint32_t>(
            cmd.firstIndex + cmd.indexCount, static_cast<std::uint32_t>(list.indices.size()));
        // Indices left over after the last whole triangle are ignored.
        for (std::uint32_t i = cmd.firstIndex; i + 2 < end; i += 3) {
            const UIVertex* v0 = &list.vertices[list.indices[i]];
            const UIVertex* v1 = &list.vertices[list.indices[i + 1]];
            const UIVertex* v2 = &list.vertices[list.indices[i + 2]];
            float area = Edge(v0->position, v1->position, v2->position);
            // A triangle without area covers no pixels, and 1 / area would blow up.
            if (std::fabs(area) < 1e-8f) continue;
            if (area < 0.0f) {
                // Both windings are drawn. Swapping the vertex pointers keeps each position with
                // its own uv and colour.
                std::swap(v1, v2);
                area = -area;
            }
            const Vector2 a = v0->position, b = v1->position, c = v2->position;
            int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
            int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
            int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
            int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
            x0 = std::max(x0, clip.x);
            y0 = std::max(y0, clip.y);
            x1 = std::min(x1, clip.x + clip.width);
            y1 = std::min(y1, clip.y + clip.height);
            // Edge 0 lies opposite v0, and so on, which lets the same edge values serve as vertex
            // weights below.
            const bool own0 = OwnsEdge(b, c), own1 = OwnsEdge(c, a), own2 = OwnsEdge(a, b);
            const float inv = 1.0f / area;
            for (int py = y0; py < y1; ++py) {
                for (int px = x0; px < x1; ++px) {
                    const Vector2 p{static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f};
                    const float w0 = Edge(b, c, p), w1 = Edge(c, a, p), w2 = Edge(a, b, p);
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                    if ((w0 == 0.0f && !own0) || (w1 == 0.0f && !own1) || (w2 == 0.0f && !own2))
                        continue;
                    // The three weights add up to 1: 1 at their own vertex and 0 on the edge
                    // opposite.
                    const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
                    const Vector2 uv = v0->uv * l0 + v1->uv * l1 + v2->uv * l2;
                    auto mix = [&](std::uint8_t c0, std::uint8_t c1, std::uint8_t c2) {
                        return (c0 * l0 + c1 * l1 + c2 * l2) / 255.0f;
                    };
                    Sample s = Texel(tex, uv);
                    const float r = s.r * mix(v0->color.r, v1->color.r, v2->color.r);
                    const float g = s.g * mix(v0->color.g, v1->color.g, v2->color.g);
                    const float bl = s.b * mix(v0->color.b, v1->color.b, v2->color.b);
                    const float al = s.a * mix(v0->color.a, v1->color.a, v2->color.a);
                    if (al <= 0.0f) continue;
                    // In an image 100 rows high, py 0 goes to row 99.
                    std::uint8_t* d = &pixels[(static_cast<std::size_t>(H - 1 - py) *
                                                   static_cast<std::size_t>(W) +
                                               static_cast<std::size_t>(px)) *
                                              4];
                    // Colours are not premultiplied, so src is scaled by al here. White at al 0.5
                    // over 100 gives 127.5 + 50, rounded to 178.
                    auto blend = [&](std::uint8_t dst, float src) {
                        float out = src * 255.0f * al + static_cast<float>(dst) * (1.0f - al);
                        return static_cast<std::uint8_t>(std::clamp(std::lround(out), 0L, 255L));
                    };
                    d[0] = blend(d[0], r);
                    d[1] = blend(d[1], g);
                    d[2] = blend(d[2], bl);
                    // Alpha skips blend, which would multiply it by itself: al 0.5 over a clear
                    // pixel gives 128, not 64.
                    float outA = al * 255.0f + static_cast<float>(d[3]) * (1.0f - al);
                    d[3] = static_cast<std::uint8_t>(std::clamp(std::lround(outA), 0L, 255L));
                }
            }
        }
    }
}

}  // namespace fw::ui
