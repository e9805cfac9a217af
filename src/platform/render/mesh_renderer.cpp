/*
 * Resolves a renderer's material, mesh filter, box and visibility on demand, and keeps it
 * registered with Renderer while enabled.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/game_object.h"
#include "platform/render/renderer.h"

namespace fw::render {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    return material_ ? material_ : Material::DefaultVertexColoredRef();
}

MeshFilter* MeshRenderer::filter() const {
    // Looks the filter up again whenever the stored reference is empty, so one added later is
    // still found.
    if (!filter_) filter_.Reset(GetComponent<MeshFilter>());
    return filter_.Get();
}

Aabb MeshRenderer::bounds() const {
    MeshFilter* f = filter();
    glm::mat4 m = transform()->localToWorldMatrix();
    if (!f || !f->sharedMesh() || f->sharedMesh()->Empty()) {
        glm::vec3 p = transform()->position();
        return {p, p};
    }
    return f->sharedMesh()->Bounds().Transformed(m);
}

bool MeshRenderer::isVisible() const {
    Renderer* r = Renderer::Find();
    // Frame 0 means never drawn, since Render counts up before it draws.
    return r && visibleFrame_ != 0 && visibleFrame_ == r->frameNumber();
}

void MeshRenderer::OnEnable() {
    Renderer::Get().Add(this);
}
void MeshRenderer::OnDisable() {
    if (Renderer* r = Renderer::Find()) r->Remove(this);
}

}  // namespace fw::render
