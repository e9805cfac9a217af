#pragma once

namespace fw {

namespace physics {
class Rigidbody;
}  // namespace physics

class RagdollController;

// The player's spare wreck: a ragdoll and a bicycle body kept parked out of sight.
class IDiePlayerPool {
public:
    virtual ~IDiePlayerPool() = default;

    // Lets the wreck bicycle be simulated again and hands it out.
    virtual physics::Rigidbody* GetVehicle() = 0;
    virtual RagdollController* GetBody() = 0;
};

}  // namespace fw
