#pragma once
// One numbered plate of a finish area: what it pays, its body (the finish pays by it) and its kind,
// and the claim it raises when the landing knocks it loose.
#include "contracts/finish/finish_bonus_type.h"
#include "platform/event.h"

namespace fw {

namespace physics {
class Rigidbody;
}

class FinishPlateArgs;

class IFinishPlate {
public:
    virtual ~IFinishPlate() = default;

    virtual engine::Event<FinishPlateArgs>& ClaimPlate() = 0;
    // Coins: the base amount raised by the current bicycle's finish bonus, truncated.
    virtual int Amount() const = 0;
    virtual physics::Rigidbody* Rigidbody() const = 0;
    virtual FinishBonusType Type() const = 0;
};

// The plate that was hit.
class FinishPlateArgs : public engine::EventArgs {
public:
    explicit FinishPlateArgs(IFinishPlate* finishPlate) : finishPlate(finishPlate) {}
    IFinishPlate* FinishPlate() const { return finishPlate; }

private:
    IFinishPlate* finishPlate;
};

}  // namespace fw
