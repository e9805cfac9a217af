/*
 * Drives a particle system's emission and launch speed from how far its object moved since the
 * last frame. LateUpdate turns the movement into a smoothed ground speed and that speed into a
 * rate and a kick, with the rate forced to zero off the ground. The look, the curve and the ground
 * test are static, so they can be used without a WheelSpray.
 */
#include "feedback/decorations/wheel_spray.h"

#include "feedback/decorations/blob_shadow.h"

#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/terrain.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <algorithm>

namespace fw {

using engine::Vector3;

void WheelSpray::Dress(render::ParticleSystem& p, int maxParticles) {
    // In world space the flakes stay where they were thrown; in local space they would be dragged
    // along with the wheel.
    p.main.simulationSpace = render::SimulationSpace::World;
    p.main.startLifetime = {0.25f, 0.5f};
    p.main.startSpeed = {1.5f, 4.0f};
    p.main.startSize = {0.05f, 0.12f};
    p.main.startColor = {0.96f, 0.97f, 1.0f, 0.85f};
    p.main.gravity = {0.0f, -7.0f, 0.0f};
    p.main.drag = 1.5f;
    p.main.maxParticles = maxParticles;
    p.emission.rateOverTime = 0.0f;
    p.shape.shape = render::ParticleShape::Cone;
    p.shape.angle = 28.0f;
    p.shape.radius = 0.15f;
    p.overLifetime.color = {{0.0f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 0.7f}}, {1.0f, {1, 1, 1, 0}}};
    p.overLifetime.size = {{0.0f, 0.7f}, {1.0f, 1.5f}};
    p.render.roundParticles = true;
}

engine::Quaternion WheelSpray::Throw() {
    // The cone opens along +z: turned up and back, the snow flies off behind the wheel.
    return engine::Quat::Euler(-35.0f, 180.0f, 0.0f);
}

WheelSpray* WheelSpray::Attach(engine::GameObject& parent, Vector3 localPosition) {
    engine::GameObject* go = engine::GameObject::Create("WheelSpray", parent.transform());
    go->SetLayer(parent.layer());
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalRotation(Throw());
    // LateUpdate looks for the particle system on its own object and does nothing without one.
    Dress(*go->AddComponent<render::ParticleSystem>(), 250);
    return go->AddComponent<WheelSpray>();
}

float WheelSpray::Rate(float speed, float start, float full, float rate) {
    // The second test keeps the division below from a zero or negative range.
    if (speed <= start || full <= start) return 0.0f;
    const float t = std::min(1.0f, (speed - start) / (full - start));
    // With the defaults, 17 m/s gives t = 13 / 26 = 0.5 and 160 * 0.25 = 40 particles a second.
    return rate * t * t;  // a little at a run, a plume at full speed
}

float WheelSpray::RateAt(float speed) const {
    return Rate(speed, startSpeed, fullSpeed, fullRate);
}

float WheelSpray::Follow(float speed, Vector3 moved, float dt) {
    // A frame without time keeps the old speed and avoids a division by zero; written this way the
    // test also catches NaN.
    if (!(dt > 0.0f)) return speed;
    moved.y = 0.0f;
    // Smoothed over a few frames: the ride's steps do not fall evenly on the frames.
    return speed + (glm::length(moved) / dt - speed) * std::min(1.0f, dt * 8.0f);
}

void WheelSpray::Kick(render::ParticleSystem& particles, float speed, float full) {
    const float k = std::clamp(speed / full, 0.0f, 1.0f);
    // The range runs from 1 to 2.5 m/s at rest up to 3 to 7.5 m/s at full speed and beyond.
    particles.main.startSpeed = {1.0f + 2.0f * k, 2.5f + 5.0f * k};
}

bool WheelSpray::OnGround(Vector3 at, float reach) {
    physics::Terrain* terrain = BlobShadow::GroundUnder(at);
    // The sampled height is relative to the terrain object, so its own y is added. A point below
    // the surface also counts as on the ground; no terrain counts as air.
    return terrain && at.y - (terrain->SampleHeight(at) + terrain->GetPosition().y) < reach;
}

void WheelSpray::LateUpdate() {
    auto* spray = GetComponent<render::ParticleSystem>();
    if (!spray) return;
    const Vector3 at = transform()->position();
    // The first frame has no earlier position; measuring from the zero default would read as a
    // huge speed.
    if (hasLast_) speed_ = Follow(speed_, at - last_, engine::Time::deltaTime());
    last_ = at;
    hasLast_ = true;
    spray->emission.rateOverTime = OnGround(at, groundReach) ? RateAt(speed_) : 0.0f;
    Kick(*spray, speed_, fullSpeed);
}

}  // namespace fw
