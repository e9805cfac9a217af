/*
 * Turns trigger and collision contacts of the wheel into a single danger event, decided by the
 * other object's tag alone.
 */
#include "ride/bicycle/front_wheel.h"

#include "contracts/game/layers_and_tags.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace fw {

void FrontWheel::OnTriggerEnter(physics::Collider& other) {
    Check(*other.gameObject());
}

void FrontWheel::OnCollisionEnter(const physics::Collision& collision) {
    // A contact without a collider, or whose collider has no object, is ignored.
    if (auto* go = collision.collider() ? collision.collider()->gameObject() : nullptr) Check(*go);
}

void FrontWheel::Check(const engine::GameObject& other) {
    if (other.CompareTag(TrackTags::kTree)) contactWithDanger.Invoke(this);
    if (other.CompareTag(TrackTags::kDanger)) contactWithDanger.Invoke(this);
}

}  // namespace fw
