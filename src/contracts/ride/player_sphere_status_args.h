#pragma once
#include "platform/event.h"

namespace fw {

// Whether the ride sphere is now simulated (true) or kinematic (false).
class PlayerSphereStatusArgs : public engine::EventArgs {
public:
    explicit PlayerSphereStatusArgs(bool isActive) : isActive(isActive) {}

    bool IsActive() const { return isActive; }

private:
    bool isActive;
};

}  // namespace fw
