#pragma once
#include "platform/event.h"

namespace fw {

namespace physics {
class Collider;
}

// The collider the ride sphere touched.
class PlayerCollisionArgs : public engine::EventArgs {
public:
    explicit PlayerCollisionArgs(physics::Collider* collider) : collider(collider) {}

    physics::Collider* Collider() const { return collider; }

private:
    physics::Collider* collider;
};

}  // namespace fw
