#pragma once
#include "platform/event.h"

namespace fw {

// The steering angle as a fraction of its limit, -1 (full left) to +1 (full right).
class RotationAngleArgs : public engine::EventArgs {
public:
    explicit RotationAngleArgs(float angle) : angle(angle) {}

    float Angle() const { return angle; }

private:
    float angle;
};

}  // namespace fw
