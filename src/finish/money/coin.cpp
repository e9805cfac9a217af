/*
 * Turns the coin every frame and, when a collider tagged as the player enters its trigger, raises
 * the claim event.
 */
#include "finish/money/coin.h"

#include "contracts/game/layers_and_tags.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace fw {

void Coin::Update() {
    const engine::Quaternion turn =
        engine::Quat::AngleAxis(RotationSpeed * engine::Time::deltaTime(), engine::Vec3::up);
    transform()->SetRotation(turn * transform()->rotation());
}

void Coin::OnTriggerEnter(physics::Collider& other) {
    if (!other.gameObject()->CompareTag(TrackTags::kPlayer)) return;
    claim.Invoke(this);
    // Hidden only after the event, so listeners run while the coin is still active.
    gameObject()->SetActive(false);
}

}  // namespace fw
