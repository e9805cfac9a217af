#pragma once
// Snow thrown up behind the rear wheel, more and faster the faster the rider goes: with the
// boards streaming past and the speed lines it is how speed is seen. A particle system on its
// object (drawing from its own generator, so nothing else changes) whose emission follows the
// speed the object moves at over the ground; nothing while the wheel is in the air or slow.
#include "platform/behaviour.h"
#include "platform/mathf.h"

namespace fw {

namespace render {
class ParticleSystem;
}

class WheelSpray : public engine::Behaviour {
public:
    float startSpeed = 4.0f;   // m/s over the ground where the spray begins
    float fullSpeed = 30.0f;   // m/s where it is thickest
    float fullRate = 160.0f;   // particles a second at full speed
    float groundReach = 0.5f;  // metres above the ground that still count as on it

    // Adds the spray below parent, at its local position.
    static WheelSpray* Attach(engine::GameObject& parent, engine::Vector3 localPosition);

    // Particles a second at a speed in m/s.
    float RateAt(float speed) const;
    float speed() const { return speed_; }

    void LateUpdate() override;

private:
    engine::Vector3 last_{0.0f};
    bool hasLast_ = false;
    float speed_ = 0.0f;  // m/s, smoothed
};

}  // namespace fw
