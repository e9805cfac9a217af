#pragma once
// Wobbles and spins its object: every frame the object turns about its local z axis by `offset`
// degrees plus a cosine wobble of `amplitude` degrees, and optionally about the world's up axis
// at `rotationYAnglePerSecond`. The z turn is a step per frame, not per second, so the spin is
// as fast as the frame rate; the spinning pick-ups and crowns were tuned that way and keep it.
#include "platform/behaviour.h"

namespace fw {

class RotateAnimation : public engine::Behaviour {
public:
    float speed = 0.0f;      // radians of the wobble's phase per second
    float amplitude = 0.0f;  // degrees
    float offset = 1.0f;     // degrees per frame
    bool isRotatedAroundY = false;
    float rotationYAnglePerSecond = 10.0f;  // degrees per second

    void Awake() override;
    void Update() override;

    // Seconds on the wobble's clock (random at creation so that neighbours are out of step).
    float Time() const { return time_; }

private:
    float time_ = 0.0f;
};

}  // namespace fw
