#include "ride/bicycle/bicycle_flash_element.h"

#include "platform/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace fw {

render::MeshRenderer* BicycleFlashElement::MeshRenderer() {
    if (!meshRenderer) meshRenderer = GetComponent<render::MeshRenderer>();
    return meshRenderer.Get();
}

void BicycleFlashElement::Apply(const std::vector<std::shared_ptr<render::Material>>& materials) {
    auto* r = MeshRenderer();
    // Our renderers draw one material; the first of the list is the one shown.
    if (!r || materials.empty()) return;
    r->SetSharedMaterial(materials.front());
}

}  // namespace fw
