#pragma once
#include "contracts/ride/i_ragdoll_controller.h"

namespace fw {

namespace physics {
class Rigidbody;
}  // namespace physics

// The player's spare wreck: a ragdoll and a bicycle body kept parked out of sight.
class IDiePlayerPool {
public:
    virtual ~IDiePlayerPool() = default;

    // Lets the wreck bicycle be simulated again and hands it out.
    virtual physics::Rigidbody* GetVehicle() = 0;
    virtual IRagdollController* GetBody() = 0;
};

}  // namespace fw
