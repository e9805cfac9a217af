/*
 * Start collects the mesh renderers below the object once, and LateUpdate switches each by the
 * distance from its origin to the camera. The hidden list holds just the renderers turned off
 * here, so one found already disabled is left alone and not switched on later.
 */
#include "feedback/decorations/camera_clearance.h"

#include "platform/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"

#include <algorithm>

namespace fw {

void CameraClearance::Start() {
    for (render::MeshRenderer* part :
         gameObject()->GetComponentsInChildren<render::MeshRenderer>(true))
        parts_.emplace_back(part);
}

void CameraClearance::LateUpdate() {
    engine::Transform* cam = camera_.Get();
    if (!cam) return;
    const engine::Vector3 eye = cam->position();
    // Squared distances are compared, which saves a root: 3 m becomes 9.
    const float reach = clearance * clearance;
    for (const auto& ref : parts_) {
        render::MeshRenderer* part = ref.Get();
        if (!part) continue;
        const engine::Vector3 off = part->transform()->position() - eye;
        const bool near = glm::dot(off, off) < reach;
        const auto at = std::find(hidden_.begin(), hidden_.end(), ref);
        if (near && at == hidden_.end() && part->enabled()) {
            part->SetEnabled(false);
            hidden_.push_back(ref);
        } else if (!near && at != hidden_.end()) {
            part->SetEnabled(true);
            hidden_.erase(at);
        }
    }
}

// Emptying the list lets a later enable start with nothing marked as hidden.
void CameraClearance::OnDisable() {
    for (const auto& ref : hidden_)
        if (render::MeshRenderer* part = ref.Get()) part->SetEnabled(true);
    hidden_.clear();
}

}  // namespace fw
