#pragma once
#include "platform/event.h"

namespace fw {

// The root of the player's rig: puts the rig back to its start pose after every track load and
// tells the rig's components to reset themselves.
class IPlayerSystem {
public:
    virtual ~IPlayerSystem() = default;

    virtual void Restore() = 0;
    virtual void StartPhysics() = 0;
    virtual void StopPhysics() = 0;
    // Raised at the end of every Restore(); the rider, the ride sphere, the bicycle rigs and
    // the chase camera reset themselves on it.
    virtual engine::Event<>& RestoreComplete() = 0;
};

}  // namespace fw
