#pragma once
// The bicycle of a rival: it notices what touches it and turns its wheels.
#include "contracts/ride/contact_with_player_args.h"
#include "platform/event.h"

namespace fw {

class IEnemyBicycle {
public:
    virtual ~IEnemyBicycle() = default;

    virtual engine::Event<ContactWithPlayerArgs>& ContactWithPlayer() = 0;
    virtual engine::Event<ContactWithPlayerArgs>& ContactWithDied() = 0;
    virtual engine::Event<ContactWithPlayerArgs>& ContactWithDanger() = 0;
    // Turns both wheels by one step's worth of the bicycle's speed.
    virtual void RotateWheels() = 0;
};

}  // namespace fw
