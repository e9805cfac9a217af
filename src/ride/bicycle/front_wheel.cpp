#include "ride/bicycle/front_wheel.h"

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace fw {

void FrontWheel::OnTriggerEnter(physics::Collider& other) {
    Check(*other.gameObject());
}

void FrontWheel::OnCollisionEnter(const physics::Collision& collision) {
    if (auto* go = collision.collider() ? collision.collider()->gameObject() : nullptr) Check(*go);
}

void FrontWheel::Check(const engine::GameObject& other) {
    if (other.CompareTag(kTreeTag)) contactWithDanger.Invoke(this);
    if (other.CompareTag(kDangerTag)) contactWithDanger.Invoke(this);
}

}  // namespace fw
