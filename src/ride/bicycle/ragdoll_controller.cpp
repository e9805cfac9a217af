/*
 * Gathers the ragdoll's rigid bodies and outfit switch once, then passes forces, freezing and
 * outfit changes on to them.
 */
#include "ride/bicycle/ragdoll_controller.h"

#include "platform/game_object.h"
#include "platform/transform.h"

namespace fw {

void RagdollController::Awake() {
    CollectParts();
}

void RagdollController::EnsureParts() {
    if (!collected) CollectParts();
}

void RagdollController::CollectParts() {
    // Even an empty result counts as collected, so only another CollectParts call searches again.
    collected = true;
    // Without the clear, a repeated collection would list bodies twice and push them twice.
    Rigidbodies.clear();
    for (auto* rb : gameObject()->GetComponentsInChildren<physics::Rigidbody>(true))
        Rigidbodies.emplace_back(rb);
    skinSelector = GetComponent<BodySkinSelector>();
}

void RagdollController::AddForce(engine::Vector3 force, physics::ForceMode mode) {
    EnsureParts();
    // Each body gets the full force, not a share of it.
    for (auto& rb : Rigidbodies)
        if (auto* r = rb.Get()) r->AddForce(force, mode);
}

void RagdollController::SetKinematic(bool isKinematic) {
    EnsureParts();
    for (auto& rb : Rigidbodies)
        if (auto* r = rb.Get()) r->SetIsKinematic(isKinematic);
}

void RagdollController::SelectSkin(BodyType bodyType) {
    EnsureParts();
    if (auto* s = skinSelector.Get()) s->SelectSkin(bodyType);
}

BodySkinSelector* RagdollController::SkinSelector() {
    EnsureParts();
    return skinSelector.Get();
}

engine::Transform* RagdollController::Body() const {
    if (auto* b = body.Get()) return b;
    return transform();
}

}  // namespace fw
