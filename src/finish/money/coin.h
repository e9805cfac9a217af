#pragma once
// A coin on the track: spins about the world's up axis and is picked up once by the rider
// riding through it.
#include "contracts/finish/i_coin.h"
#include "platform/behaviour.h"

namespace fw {

class Coin : public engine::Behaviour, public ICoin {
public:
    // Degrees per second.
    float RotationSpeed = 180.0f;

    void Update() override;
    void OnTriggerEnter(physics::Collider& other) override;

    engine::Event<>& Claim() override { return claim; }

private:
    engine::Event<> claim;
};

}  // namespace fw
