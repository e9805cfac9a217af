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

WheelSpray* WheelSpray::Attach(engine::GameObject& parent, Vector3 localPosition) {
    engine::GameObject* go = engine::GameObject::Create("WheelSpray", parent.transform());
    go->SetLayer(parent.layer());
    go->transform()->SetLocalPosition(localPosition);
    // The cone opens along +z: turned up and back, the snow flies off behind the wheel.
    go->transform()->SetLocalRotation(engine::Quat::Euler(-35.0f, 180.0f, 0.0f));
    auto* p = go->AddComponent<render::ParticleSystem>();
    p->main.simulationSpace = render::SimulationSpace::World;
    p->main.startLifetime = {0.25f, 0.5f};
    p->main.startSpeed = {1.5f, 4.0f};
    p->main.startSize = {0.05f, 0.12f};
    p->main.startColor = {0.96f, 0.97f, 1.0f, 0.85f};
    p->main.gravity = {0.0f, -7.0f, 0.0f};
    p->main.drag = 1.5f;
    p->main.maxParticles = 250;
    p->emission.rateOverTime = 0.0f;
    p->shape.shape = render::ParticleShape::Cone;
    p->shape.angle = 28.0f;
    p->shape.radius = 0.15f;
    p->overLifetime.color = {{0.0f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 0.7f}}, {1.0f, {1, 1, 1, 0}}};
    p->overLifetime.size = {{0.0f, 0.7f}, {1.0f, 1.5f}};
    p->render.roundParticles = true;
    return go->AddComponent<WheelSpray>();
}

float WheelSpray::RateAt(float speed) const {
    if (speed <= startSpeed || fullSpeed <= startSpeed) return 0.0f;
    const float t = std::min(1.0f, (speed - startSpeed) / (fullSpeed - startSpeed));
    return fullRate * t * t;  // a little at a run, a plume at full speed
}

void WheelSpray::LateUpdate() {
    auto* spray = GetComponent<render::ParticleSystem>();
    if (!spray) return;
    const Vector3 at = transform()->position();
    const float dt = engine::Time::deltaTime();
    if (hasLast_ && dt > 0.0f) {
        Vector3 moved = at - last_;
        moved.y = 0.0f;
        // Smoothed over a few frames: the ride's steps do not fall evenly on the frames.
        speed_ += (glm::length(moved) / dt - speed_) * std::min(1.0f, dt * 8.0f);
    }
    last_ = at;
    hasLast_ = true;
    bool grounded = false;
    if (physics::Terrain* terrain = BlobShadow::GroundUnder(at))
        grounded = at.y - (terrain->SampleHeight(at) + terrain->GetPosition().y) < groundReach;
    const float rate = grounded ? RateAt(speed_) : 0.0f;
    spray->emission.rateOverTime = rate;
    const float k = std::clamp(speed_ / fullSpeed, 0.0f, 1.0f);
    spray->main.startSpeed = {1.0f + 2.0f * k, 2.5f + 5.0f * k};
}

}  // namespace fw
