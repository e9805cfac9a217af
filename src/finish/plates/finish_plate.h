#pragma once
// One plate of the finish field. It pays its base amount raised by the bicycle's finish bonus
// (the finish-coins system pays it on contact); a darts plate is knocked loose by the landing
// sphere and claims itself, which freezes every other plate of its container.
#include "contracts/finish/i_finish_plate.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IFinishBonusRate;
class IFinishPlateContainer;
class IPlayer;
class ISpriteNum;

class FinishPlate : public engine::Behaviour, public IFinishPlate {
public:
    // Scene data: the base amount in coins and the kind of plate.
    int awardAmount = 0;
    FinishBonusType type = FinishBonusType::Ruler;
    // The layer of the ride sphere that knocks a darts plate loose (not while invulnerable).
    int playerSphereB = 15;
    // The layer a claimed plate falls on, clear of the ride.
    int playerFinishPlateActive = 21;
    // How hard the landing throws a darts plate: times the rider's last velocity and the step.
    static constexpr float kThrowFactor = 70.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const physics::Collision& collision) override;

    engine::Event<FinishPlateArgs>& ClaimPlate() override { return claimPlate; }
    int Amount() const override;
    // Also before the plate first woke: the finish maps the plates of the hidden layouts too.
    physics::Rigidbody* Rigidbody() const override;
    FinishBonusType Type() const override { return type; }

    // Reads the finish bonus and shows the amount on the number.
    void UpdateValues();
    bool IsActive() const { return isActive; }
    float AdditionalAwardRate() const { return additionalAwardRate; }

private:
    void Container_ClaimPlate(void* sender, const FinishPlateArgs& e);
    void Container_RequestUpdate(void* sender);
    void FinishBonus_Change(void* sender);

    engine::Event<FinishPlateArgs> claimPlate;
    float additionalAwardRate = 0.0f;
    bool isActive = true;
    engine::Ref<physics::Rigidbody> rigidbody;
    engine::Ref<IFinishPlateContainer> container;
    engine::Ref<IPlayer> player;
    engine::Ref<IFinishBonusRate> finishBonus;
    engine::Ref<ISpriteNum> nums;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
