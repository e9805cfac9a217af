/*
 * Goes through the enabled wheels each frame, updates the speed of those in reach from how far the
 * tyre moved, and emits their snow from one shared particle system. The state that must last
 * between frames lives on each SprayWheel, not here.
 */
#include "feedback/decorations/rival_spray.h"

#include "feedback/decorations/spray_wheel.h"
#include "feedback/decorations/wheel_spray.h"

#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <cmath>

namespace fw {

using engine::Vector3;

RivalSpray* RivalSpray::Attach(engine::GameObject& parent) {
    engine::GameObject* go = engine::GameObject::Create("RivalSpray", parent.transform());
    go->SetLayer(parent.layer());
    auto* spray = go->AddComponent<RivalSpray>();
    // The particle limit is passed on once, here; changing the field afterwards does not reach the
    // system.
    WheelSpray::Dress(*go->AddComponent<render::ParticleSystem>(), spray->maxParticles);
    return spray;
}

void RivalSpray::LateUpdate() {
    engine::Transform* cam = camera_.Get();
    const float dt = engine::Time::deltaTime();
    if (!cam || !(dt > 0.0f)) return;
    const Vector3 eye = cam->position();
    for (SprayWheel* wheel : SprayWheel::Enabled()) {
        const Vector3 at = wheel->transform()->TransformPoint(wheel->contact);
        const Vector3 off = at - eye;
        if (glm::dot(off, off) > reach * reach) {
            // Out of reach its speed is not followed: it starts afresh when it comes near.
            wheel->seen = false;
            continue;
        }
        // A wheel that was not seen last frame has no valid last position, so this frame just
        // records one; otherwise the whole jump would count as speed.
        if (wheel->seen) wheel->speed = WheelSpray::Follow(wheel->speed, at - wheel->last, dt);
        wheel->last = at;
        wheel->seen = true;
        Throw(*wheel, at, dt);
    }
}

void RivalSpray::Throw(SprayWheel& wheel, Vector3 at, float dt) {
    const bool grounded = WheelSpray::OnGround(at, groundReach);
    wheel.owed +=
        grounded ? WheelSpray::Rate(wheel.speed, startSpeed, fullSpeed, fullRate) * dt : 0.0f;
    // Whole particles are emitted and the fraction is carried over: at 90 a second and 60 frames a
    // second a wheel gains 1.5, emits 1, and with the 0.5 left emits 2 next frame.
    const int count = static_cast<int>(std::floor(wheel.owed));
    if (count <= 0) return;
    wheel.owed -= static_cast<float>(count);
    auto* particles = GetComponent<render::ParticleSystem>();
    if (!particles) return;
    // The one system stands at each wheel in turn; its particles stay where they were thrown.
    transform()->SetPositionAndRotation(at, wheel.transform()->rotation() * WheelSpray::Throw());
    WheelSpray::Kick(*particles, wheel.speed, fullSpeed);
    particles->Emit(count);
}

}  // namespace fw
