/*
 * Adds a turn in proportion to the elapsed time each frame, so the speed does not depend on the
 * frame rate.
 */
#include "race/standing/crown.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace fw {

void Crown::Update() {
    const engine::Quaternion rotation = transform()->rotation();
    // The axis is the model's up in world space, hence the turn is multiplied from the left.
    const engine::Quaternion turn = engine::Quat::AngleAxis(
        RotationSpeed * engine::Time::deltaTime(), rotation * engine::Vec3::up);
    transform()->SetRotation(turn * rotation);
}

}  // namespace fw
