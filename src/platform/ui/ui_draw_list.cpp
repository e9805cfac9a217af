/*
 * Gathers a frame's triangles into shared vertex and index arrays, where each command covers one
 * contiguous run of indices. Append registers the texture, shifts the indices past the vertices
 * already stored, then grows the last command or starts another.
 */
#include "platform/ui/ui_draw_list.h"

#include <algorithm>
#include <atomic>

namespace fw::ui {

int NewTextureId() {
    // Starts at 1 because 0 is kNoTexture; atomic, so concurrent calls get different ids.
    static std::atomic<int> next{1};
    return next++;
}

UIClipRect UIClipRect::Intersect(const UIClipRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Spans 0..10 and 20..30 give 10 - 20 = -10, clamped to 0, so Empty() holds for disjoint
    // rectangles.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UIDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    textures.clear();
}

const UITexture* UIDrawList::FindTexture(int id) const {
    for (const UITexture& t : textures)
        if (t.id == id) return &t;
    return nullptr;
}

void UIDrawList::UseTexture(const UITexture& texture) {
    if (texture.id == kNoTexture) return;
    for (UITexture& t : textures) {
        if (t.id == texture.id) {
            t = texture;  // the latest size and version of the frame
            return;
        }
    }
    textures.push_back(texture);
}

void UIDrawList::Append(const UITexture& texture, const UIClipRect& clip, const UIVertex* v,
                        std::size_t vertexCount, const std::uint32_t* idx, std::size_t indexCount) {
    if (indexCount == 0 || clip.Empty()) return;
    UseTexture(texture);
    // Taken before the insert: with 4 vertices stored, indices 0, 1, 2 become 4, 5, 6.
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + vertexCount);
    auto first = static_cast<std::uint32_t>(indices.size());
    for (std::size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    // Only the last command may grow: its indices end at first, and joining an earlier one would
    // change the drawing order.
    if (!commands.empty() && commands.back().texture == texture.id &&
        commands.back().clip == clip) {
        commands.back().indexCount += static_cast<std::uint32_t>(indexCount);
    } else {
        commands.push_back({texture.id, clip, first, static_cast<std::uint32_t>(indexCount)});
    }
}

}  // namespace fw::ui
