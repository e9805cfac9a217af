#pragma once
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

namespace engine {
class Transform;
}  // namespace engine

class IPlayer;

// Turns the crank it sits on with the rider's speed; the pedals turn back by the same angle so
// they stay level.
class PedalRotator : public engine::Behaviour {
public:
    // Crank degrees per second per metre per second of ride speed.
    static constexpr float kDegreesPerSpeed = 30.0f;

    engine::Ref<engine::Transform> leftPedal;
    engine::Ref<engine::Transform> rightPedal;
    // The rider whose speed drives the crank; found when the object starts unless set.
    engine::Ref<IPlayer> player;

    void Start() override;
    void Update() override;
};

}  // namespace fw
