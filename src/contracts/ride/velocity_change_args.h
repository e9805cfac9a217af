#pragma once
#include "platform/event.h"

namespace fw {

// The ride sphere's speed after a physics step, in the units the player may see.
class VelocityChangeArgs : public engine::EventArgs {
public:
    static constexpr float MSToKMH = 3.6f;
    static constexpr float MSToMPH = 2.23694f;

    explicit VelocityChangeArgs(float velocity)
        : velocity(velocity),
          velocityKmPerHour(velocity * MSToKMH),
          velocityMPerHour(velocity * MSToMPH) {}

    float Velocity() const { return velocity; }
    float VelocityKmPerHour() const { return velocityKmPerHour; }
    float VelocityMPerHour() const { return velocityMPerHour; }

private:
    float velocity;
    float velocityKmPerHour;
    float velocityMPerHour;
};

}  // namespace fw
