#pragma once
// Snow thrown up behind the rear wheel, more and faster the faster the rider goes: with the
// boards streaming past and the speed lines it is how speed is seen. A particle system on its
// object (drawing from its own generator, so nothing else changes) whose emission follows the
// speed the object moves at over the ground; nothing while the wheel is in the air or slow.
// The rivals' spray (RivalSpray) throws the same snow by the same curve.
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
    // Gives a particle system the look of the thrown snow (world space, no emission of its own).
    static void Dress(render::ParticleSystem& particles, int maxParticles);
    // The emitter's turn from the bicycle's: its cone opens up and back, behind the wheel.
    static engine::Quaternion Throw();

    // Particles a second at a speed in m/s.
    float RateAt(float speed) const;
    // Particles a second at a speed, rising from start to full (all m/s) up to rate.
    static float Rate(float speed, float start, float full, float rate);
    // The speed over the ground followed over a few frames: moved metres in dt seconds.
    static float Follow(float speed, engine::Vector3 moved, float dt);
    // Sets the speed the snow leaves the wheel at, faster from a faster wheel: speed and full
    // (where the snow flies fastest) in m/s.
    static void Kick(render::ParticleSystem& particles, float speed, float full);
    // Whether a world point is on the ground: at most reach metres above the terrain under it.
    static bool OnGround(engine::Vector3 at, float reach);
    float speed() const { return speed_; }

    void LateUpdate() override;

private:
    engine::Vector3 last_{0.0f};
    bool hasLast_ = false;
    float speed_ = 0.0f;  // m/s, smoothed
};

}  // namespace fw
