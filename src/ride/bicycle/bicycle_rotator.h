#pragma once
#include "platform/behaviour.h"
#include "platform/mathf.h"

namespace fw {

// A display turntable: turns its object slowly about world up and rocks it gently.
class BicycleRotator : public engine::Behaviour {
public:
    // Degrees per second about world up.
    float _rotationSpeed = 10.0f;
    // Amplitude of the rocking, degrees.
    float _pitchAngle = 5.0f;

    void Start() override;
    void Update() override;

    float Timer() const { return _timer; }

private:
    engine::Quaternion _rotationAtStart{1, 0, 0, 0};
    float _timer = 0.0f;
};

}  // namespace fw
