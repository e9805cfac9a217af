/*
 * Start records the built orientation; LateUpdate applies the camera's rotation to it, or does
 * nothing without a camera.
 */
#include "feedback/decorations/billboard_fx.h"

#include "platform/transform.h"

namespace fw {

void BillboardFX::Start() {
    originalRotation = transform()->rotation();
}

void BillboardFX::LateUpdate() {
    if (engine::Transform* cam = camera.Get())
        transform()->SetRotation(cam->rotation() * originalRotation);
}

}  // namespace fw
