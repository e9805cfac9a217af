/*
 * Sets the body's world rotation each late frame from the rider's turn since a captured start pose
 * plus a steering lean.
 */
#include "ride/bicycle/player_character_rotator.h"

#include "contracts/ride/i_bicycle.h"
#include "contracts/ride/i_player.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace fw {

namespace Quat = engine::Quat;

void PlayerCharacterRotator::Awake() {
    Resolve();
}

void PlayerCharacterRotator::Resolve() {
    if (!bicycle) {
        if (auto* rig = bicycleObject.Get())
            bicycle = rig->GetComponent<IBicycle>();
        else if (auto* parent = transform()->parent())
            bicycle = parent->gameObject()->GetComponentInParent<IBicycle>();
    }
    if (!player) player = GetComponentInParent<IPlayer>();
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    // The capture happens once and needs the rider; a later search for a lost bicycle leaves the
    // start rotations alone.
    if (captured || !player) return;
    // Taken at the same moment, the two rotations keep the body's pose relative to the rider.
    captured = true;
    rotationAtStart = transform()->rotation();
    playerRotationAtStart = player->RootObject()->transform()->rotation();
}

void PlayerCharacterRotator::LateUpdate() {
    if (!bicycle || !captured) Resolve();
    auto* b = bicycle.Get();
    auto* p = player.Get();
    if (!b || !p) return;
    const float a = b->SteeringRotationAngle();
    // The rider's turn since the capture; it is identity while the rider still has its start
    // heading.
    const engine::Quaternion turned =
        p->RootObject()->transform()->rotation() * Quat::Inverse(playerRotationAtStart);
    // With the default sensitivity of 2, a steering angle of 10 leans the body by -20 degrees.
    transform()->SetRotation(
        Quat::AngleAxis(-(a * steeringRotationSensitivity), transform()->forward()) * turned *
        rotationAtStart);
}

}  // namespace fw
