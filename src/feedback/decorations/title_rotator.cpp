/*
 * Points the object's forward axis along the line from the camera to itself.
 */
#include "feedback/decorations/title_rotator.h"

#include "platform/mathf.h"

namespace fw {

void TitleRotator::LateUpdate() {
    engine::Transform* cam = camera.Get();
    if (!cam) return;
    const engine::Vector3 away = transform()->position() - cam->position();
    // This also keeps a zero-length direction out of LookRotation.
    if (glm::length(away) <= kMinDistance) return;
    transform()->SetRotation(engine::Quat::LookRotation(away, engine::Vector3(0, 1, 0)));
}

}  // namespace fw
