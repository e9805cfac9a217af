#pragma once
// The leader's crown model: turns about its own up axis.
#include "platform/behaviour.h"

namespace fw {

class Crown : public engine::Behaviour {
public:
    // Degrees per second.
    float RotationSpeed = 90.0f;

    void Update() override;
};

}  // namespace fw
