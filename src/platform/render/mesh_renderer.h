#pragma once
// Draws the object's MeshFilter mesh with a material. Renderers that share material and mesh are
// drawn together in one instanced draw call; a per-renderer tint lets them still differ in colour.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"

#include <memory>

namespace fw::render {

class MeshRenderer final : public engine::Behaviour {
public:
    // The default vertex-coloured material until one is set.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Multiplies the material colour for this renderer only.
    Color color() const { return tint_; }
    void SetColor(Color c) { tint_ = c; }

    // World-space box around the mesh (empty box at the object's position without a mesh).
    Aabb bounds() const;
    MeshFilter* filter() const;
    // Whether the last rendered frame drew it with some camera.
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    std::shared_ptr<Material> material_;
    Color tint_{1, 1, 1, 1};
    mutable engine::Ref<MeshFilter> filter_;
    std::uint64_t visibleFrame_ = 0;  // the renderer's frame number when last drawn
    int registryIndex_ = -1;
};

}  // namespace fw::render
