/*
 * Copies the mesh renderer's visibility into a flag each Update; no renderer, or a disabled one,
 * gives false.
 */
#include "feedback/decorations/visible_detector.h"

#include "platform/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace fw {

void VisibleDetector::Update() {
    auto* renderer = GetComponent<render::MeshRenderer>();
    isVisible = renderer && renderer->enabled() && renderer->isVisible();
}

}  // namespace fw
