#pragma once
#include "platform/mathf.h"

#include <span>

namespace fw::engine {
class GameObject;
class Transform;
}  // namespace fw::engine

namespace fw::physics {

class Collider;
class Rigidbody;

// One point of a contact, seen from the receiving collider: the normal points from the other
// collider towards this one; separation is negative while the two overlap.
struct ContactPoint {
    engine::Vector3 point{0.0f};
    engine::Vector3 normal{0.0f};
    float separation = 0.0f;
    float impulse = 0.0f;  // along the normal, in the step that reported it
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact as its receiver sees it: the other collider with its object and rigidbody, and the
// contact points. Handed to OnCollisionEnter / Stay / Exit and valid only during that call.
class Collision {
public:
    Collision(Collider* self, Collider* other, std::span<const ContactPoint> contacts,
              engine::Vector3 relativeVelocity, engine::Vector3 impulse)
        : self_(self),
          other_(other),
          contacts_(contacts),
          relativeVelocity_(relativeVelocity),
          impulse_(impulse) {}

    // The other collider, its rigidbody (null when static), its object and the transform of its
    // rigidbody (or of the collider when static).
    Collider* collider() const { return other_; }
    Rigidbody* rigidbody() const;
    engine::GameObject* gameObject() const;
    engine::Transform* transform() const;
    // The receiving side's collider (several colliders of one rigidbody report separately).
    Collider* thisCollider() const { return self_; }

    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint& GetContact(int index) const { return contacts_[index]; }
    std::span<const ContactPoint> contacts() const { return contacts_; }
    // Velocity of the other body minus this one's at the start of the step (zero for statics).
    engine::Vector3 relativeVelocity() const { return relativeVelocity_; }
    // Total impulse the step applied to resolve the contact, pushing this side.
    engine::Vector3 impulse() const { return impulse_; }

private:
    Collider* self_;
    Collider* other_;
    std::span<const ContactPoint> contacts_;
    engine::Vector3 relativeVelocity_;
    engine::Vector3 impulse_;
};

}  // namespace fw::physics
