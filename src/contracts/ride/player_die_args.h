#pragma once
#include "platform/event.h"
#include "platform/mathf.h"

namespace fw {

// How fast the ride sphere went in the frame before the rider died.
class PlayerDieArgs : public engine::EventArgs {
public:
    explicit PlayerDieArgs(engine::Vector3 velocity) : velocity(velocity) {}

    engine::Vector3 Velocity() const { return velocity; }

private:
    engine::Vector3 velocity;
};

}  // namespace fw
