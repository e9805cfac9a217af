#pragma once
// What the widget toolkit hands the renderer each frame: coloured, textured triangles in screen
// pixels, in drawing order (lowest depth first), cut into commands by texture and clip rectangle.
// It is plain data: the GL pass uploads and draws it, the software renderer rasterises it.
//
// Coordinates: x right, y up, origin at the bottom-left corner of the screen (the same pixels
// the input reports). Texture coordinates are in texels of the command's texture, origin at the
// top-left of its pixel array (row 0), so they stay valid when a glyph page grows taller.
#include <cstdint>
#include <vector>

#include "platform/mathf.h"
#include "platform/render/mesh.h"

namespace fw::ui {

// Texture id 0 is no texture: the vertex colour alone.
inline constexpr int kNoTexture = 0;
// A fresh id for a texture source (sprite atlas, glyph page); ids are never reused in a run.
int NewTextureId();

enum class UITextureFormat {
    Rgba8,   // four bytes per texel, straight (not premultiplied) alpha
    Alpha8,  // one byte per texel, coverage: the vertex colour with its alpha scaled by it
};

// A texture some command draws with. The pixels belong to their owner and stay valid until the
// toolkit's next frame; the renderer re-uploads when the version differs from its copy.
struct UITexture {
    int id = kNoTexture;
    UITextureFormat format = UITextureFormat::Rgba8;
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;
    std::uint64_t version = 0;
};

struct UIVertex {
    engine::Vector2 position{0.0f};  // pixels
    engine::Vector2 uv{0.0f};        // texels
    render::Color32 color;
};

// Pixels that may be written, x and y from the bottom-left corner.
struct UIClipRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const UIClipRect&) const = default;
    bool Empty() const { return width <= 0 || height <= 0; }
    UIClipRect Intersect(const UIClipRect& other) const;
};

struct UIDrawCommand {
    int texture = kNoTexture;
    UIClipRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UIDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<UIDrawCommand> commands;
    std::vector<UITexture> textures;  // every texture a command names, once

    void Clear();
    const UITexture* FindTexture(int id) const;
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Appends a triangle list under a texture and clip rectangle, joining the last command when
    // both match. Indices are relative to the first vertex given.
    void Append(const UITexture& texture, const UIClipRect& clip, const UIVertex* vertices,
                std::size_t vertexCount, const std::uint32_t* indices, std::size_t indexCount);
    // Registers a texture without drawing with it.
    void UseTexture(const UITexture& texture);
};

}  // namespace fw::ui
