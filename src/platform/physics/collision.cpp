/*
 * Works out which rigidbody and transform stand for the other side of a contact or for a ray's
 * hit: the rigidbody's transform wins, and the collider's own is used when there is no rigidbody.
 * A hit without a collider yields null from both of its methods.
 */
#include "platform/physics/collision.h"

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace fw::physics {

Rigidbody* Collision::rigidbody() const {
    return other_->attachedRigidbody();
}

engine::GameObject* Collision::gameObject() const {
    return other_->gameObject();
}

engine::Transform* Collision::transform() const {
    Rigidbody* rb = rigidbody();
    return rb ? rb->transform() : other_->transform();
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

engine::Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    Rigidbody* rb = rigidbody();
    return rb ? rb->transform() : collider->transform();
}

}  // namespace fw::physics
