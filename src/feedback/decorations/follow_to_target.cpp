/*
 * The offset is taken once in Start; if no camera exists then, target stays null and the object
 * stays put.
 */
#include "feedback/decorations/follow_to_target.h"

#include "feedback/decorations/main_camera.h"

namespace fw {

void FollowToTarget::Start() {
    MainCamera camera;
    target = camera.Get();
    if (target) offset = target->position() - transform()->position();
}

void FollowToTarget::LateUpdate() {
    if (target) transform()->SetPosition(target->position() - offset);
}

}  // namespace fw
