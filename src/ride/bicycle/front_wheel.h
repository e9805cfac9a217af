#pragma once
#include "platform/behaviour.h"
#include "ride/bicycle/i_front_wheel.h"

namespace fw {

// The danger sensor on the front wheel, a trigger volume: a tree or danger object touching it
// is a crash whatever the speed, so slow rides into trees end too.
class FrontWheel : public engine::Behaviour, public IFrontWheel {
public:
    static constexpr const char* kTreeTag = "Tree";
    static constexpr const char* kDangerTag = "Danger";

    engine::Event<>& ContactWithDanger() override { return contactWithDanger; }

    void OnTriggerEnter(physics::Collider& other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;

private:
    void Check(const engine::GameObject& other);

    engine::Event<> contactWithDanger;
};

}  // namespace fw
