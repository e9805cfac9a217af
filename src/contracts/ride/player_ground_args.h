#pragma once
#include "platform/event.h"

namespace fw {

// Whether the ride sphere now touches the ground.
class PlayerGroundArgs : public engine::EventArgs {
public:
    explicit PlayerGroundArgs(bool isGround) : isGround(isGround) {}

    bool IsGround() const { return isGround; }

private:
    bool isGround;
};

}  // namespace fw
