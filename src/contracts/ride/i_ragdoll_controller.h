#pragma once
// A rider body made of rigid bodies, as the wreck pools hand it out: pushed, frozen or let go as
// a whole, and dressed in one of its outfits.
#include "platform/mathf.h"
#include "platform/physics/rigidbody.h"

namespace fw {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The outfits a rider body can wear.
enum class BodyType { Casual = 0, Skate = 1, Tennis = 2 };

class IRagdollController {
public:
    virtual ~IRagdollController() = default;

    virtual void AddForce(engine::Vector3 force, physics::ForceMode mode) = 0;
    virtual void SetKinematic(bool isKinematic) = 0;
    virtual void SelectSkin(BodyType bodyType) = 0;
    // The part exposed as the ragdoll's root (the pelvis).
    virtual engine::Transform* Body() const = 0;
    // The object carrying the whole body.
    virtual engine::GameObject* RootObject() const = 0;
};

}  // namespace fw
