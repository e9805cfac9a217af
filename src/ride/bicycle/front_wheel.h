#pragma once
#include "contracts/ride/i_front_wheel.h"
#include "platform/behaviour.h"

namespace fw {

// The danger sensor on the front wheel, a trigger volume: a tree or danger object touching it
// is a crash whatever the speed, so slow rides into trees end too.
class FrontWheel : public engine::Behaviour, public IFrontWheel {
public:
    engine::Event<>& ContactWithDanger() override { return contactWithDanger; }

    void OnTriggerEnter(physics::Collider& other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;

private:
    void Check(const engine::GameObject& other);

    engine::Event<> contactWithDanger;
};

}  // namespace fw
