#pragma once
// The loose wreck bicycles that replace knocked-off rivals, handed out in turn.

namespace fw {

namespace physics {
class Rigidbody;
}  // namespace physics

class INewEnemy;

class IDieVehiclePool {
public:
    virtual ~IDieVehiclePool() = default;

    // The next wreck for the rider's kind of bicycle, simulated and untagged; null when the pool
    // holds none for it.
    virtual physics::Rigidbody* GetVehicle(const INewEnemy& rider) = 0;
};

}  // namespace fw
