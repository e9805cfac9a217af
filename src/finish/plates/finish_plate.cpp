/*
 * Works out and shows what a plate is worth, and moves it when it is hit or claimed. The bonus
 * rate is cached by UpdateValues, which runs on enabling, at the container's request and when the
 * bonus changes. A hit on a darts plate frees its body and raises claimPlate. The container's own
 * ClaimPlate event then settles the outcome: the named plate falls, the others are fixed, and all
 * of them stop reacting to hits.
 */
#include "finish/plates/finish_plate.h"

#include "contracts/finish/i_finish_bonus_rate.h"
#include "contracts/finish/i_finish_plate_container.h"
#include "contracts/ride/i_player.h"
#include "finish/plates/sprite_num.h"
#include "platform/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace fw {

void FinishPlate::Awake() {
    rigidbody = GetComponent<physics::Rigidbody>();
    // A plate flies off in one step; smoothing between steps would show it lagging behind.
    if (auto* body = rigidbody.Get()) body->SetInterpolation(physics::RigidbodyInterpolation::None);
    container = GetComponentInParent<IFinishPlateContainer>();
    player = engine::FindObjectOfType<IPlayer>();
    finishBonus = engine::FindObjectOfType<IFinishBonusRate>();
}

void FinishPlate::OnEnable() {
    if (auto* c = container.Get()) {
        subscriptions.Add(c->ClaimPlate(), this, &FinishPlate::Container_ClaimPlate);
        subscriptions.Add(c->RequestUpdate(), this, &FinishPlate::Container_RequestUpdate);
    }
    if (auto* source = finishBonus.Get())
        subscriptions.Add(source->FinishBonusChange(), this, &FinishPlate::FinishBonus_Change);
    // A plate of a layout shown after the container's start missed its request.
    UpdateValues();
}

void FinishPlate::OnDisable() {
    subscriptions.Clear();
}

physics::Rigidbody* FinishPlate::Rigidbody() const {
    if (auto* body = rigidbody.Get()) return body;
    // Before Awake has filled the reference, the body is looked up afresh at each call.
    return GetComponent<physics::Rigidbody>();
}

int FinishPlate::Amount() const {
    const float base = static_cast<float>(awardAmount);
    // The rate is a fraction added to the base, and the cast cuts the result: 150 at a rate of
    // 0.25 is 187.5 and pays 187.
    return static_cast<int>(base + additionalAwardRate * base);
}

void FinishPlate::UpdateValues() {
    const IFinishBonusRate* source = finishBonus.Get();
    // Amount uses this cached rate, so the sum paid matches the number shown until the next
    // update. Without a source the plate is worth its base.
    additionalAwardRate = source ? source->FinishBonusRate() : 0.0f;
    if (!nums) nums = GetComponentInChildren<ISpriteNum>(true);
    if (auto* n = nums.Get()) n->Set(Amount());
}

void FinishPlate::OnCollisionEnter(const physics::Collision& collision) {
    if (!isActive || type != FinishBonusType::Darts) return;
    const engine::GameObject* other = collision.gameObject();
    if (!other || other->layer() != playerSphereB) return;
    // The rider of a track being built is not found among the loaded objects yet.
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    if (auto* body = rigidbody.Get()) {
        // Must come before the force, because a kinematic body does not react to forces.
        body->SetIsKinematic(false);
        const engine::Vector3 velocity =
            player ? player->VelocityLastFrame() : engine::Vector3(0.0f);
        // A velocity change ignores mass. With a step of 0.02 s the factor is 0.02 * 70 = 1.4, so
        // a rider moving at 10 throws the plate at 14.
        body->AddForce(velocity * engine::Time::fixedDeltaTime() * kThrowFactor,
                       physics::ForceMode::VelocityChange);
    }
    claimPlate.Invoke(this, FinishPlateArgs(this));
}

void FinishPlate::Container_ClaimPlate(void*, const FinishPlateArgs& e) {
    if (e.FinishPlate() == this) {
        if (auto* body = rigidbody.Get()) body->SetUseGravity(true);
        gameObject()->SetLayer(playerFinishPlateActive);
    } else if (auto* body = rigidbody.Get()) {
        // A kinematic body is not pushed by collisions, so the loose plate cannot knock its
        // neighbours away.
        body->SetIsKinematic(true);
    }
    isActive = false;
}

void FinishPlate::Container_RequestUpdate(void*) {
    UpdateValues();
}

void FinishPlate::FinishBonus_Change(void*) {
    UpdateValues();
}

}  // namespace fw
