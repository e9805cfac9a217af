#pragma once
// How a surface is drawn: its colour (multiplied with the mesh's vertex colours when asked), an
// optional texture, flat or smooth shading, lighting and fog, and transparency. Materials are
// shared between renderers; everything drawn with one material is drawn together.
#include "platform/render/mesh_builder.h"
#include "platform/render/texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fw::render {

enum class BlendMode {
    Opaque,       // writes depth, drawn first
    Transparent,  // alpha blended, drawn after the opaque world, far to near
    Additive,     // glows: adds its colour, drawn with the transparent ones
};

class Material {
public:
    Material();
    explicit Material(std::string name, Color color = {1, 1, 1, 1});
    static std::shared_ptr<Material> Create(std::string name, Color color = {1, 1, 1, 1});

    // The default look of the game: white, vertex colours, flat shaded, lit, fogged.
    static std::shared_ptr<Material> DefaultVertexColored() { return DefaultVertexColoredRef(); }
    static const std::shared_ptr<Material>& DefaultVertexColoredRef();

    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    // Unique per material; draws are grouped by it.
    std::uint64_t Id() const { return id_; }

    Color color{1, 1, 1, 1};
    bool vertexColors = true;          // multiply by the mesh's vertex colours
    std::shared_ptr<Texture> texture;  // multiplied in when set (needs mesh uvs)
    Shading shading = Shading::Flat;   // flat: one normal per face, whatever the mesh says
    bool lit = true;                   // false: the colour as it is (text, effects, markers)
    bool fog = true;
    bool doubleSided = false;
    BlendMode blend = BlendMode::Opaque;
    // Order among materials of the same blend mode: lower first (decals above ground: higher).
    int renderQueue = 0;

    bool IsTransparent() const { return blend != BlendMode::Opaque; }

private:
    std::string name_;
    std::uint64_t id_;
};

}  // namespace fw::render
