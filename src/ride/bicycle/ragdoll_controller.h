#pragma once
#include "contracts/ride/i_ragdoll_controller.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/physics/rigidbody.h"
#include "ride/bicycle/body_skin_selector.h"

#include <vector>

namespace fw {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A rider body made of rigid bodies, handed out by the wreck pools: pushed, frozen or let go as
// a whole, and dressed through the outfit switch on the same object.
class RagdollController : public engine::Behaviour, public IRagdollController {
public:
    // Every rigid body below this object, inactive parts included (collected at creation).
    std::vector<engine::Ref<physics::Rigidbody>> Rigidbodies;
    // The part exposed as the ragdoll's root (the pelvis); this object when not set.
    engine::Ref<engine::Transform> body;

    void Awake() override;

    // Collects the rigid bodies and the outfit switch again (after the body was rebuilt).
    void CollectParts();

    void AddForce(engine::Vector3 force, physics::ForceMode mode) override;
    void SetKinematic(bool isKinematic) override;
    void SelectSkin(BodyType bodyType) override;

    engine::Transform* Body() const override;
    engine::GameObject* RootObject() const override { return gameObject(); }
    BodySkinSelector* SkinSelector();

private:
    // A ragdoll parked inactive may be used before it ever woke up.
    void EnsureParts();

    engine::Ref<BodySkinSelector> skinSelector;
    bool collected = false;
};

}  // namespace fw
