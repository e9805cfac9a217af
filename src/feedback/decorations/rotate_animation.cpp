#include "feedback/decorations/rotate_animation.h"

#include "platform/mathf.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <cmath>

namespace fw {

namespace {
// The wobbles' phases come from a generator of their own: decorations made with a track must not
// shift the shared generator's draws that place the track's rivals.
engine::Xorshift128& PhaseGenerator() {
    static engine::Xorshift128 generator(20251226u);
    return generator;
}
}  // namespace

void RotateAnimation::Awake() {
    time_ = PhaseGenerator().Range(0.0f, 5.5f);
}

void RotateAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    engine::Transform* t = transform();
    const engine::Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, e.z + offset + std::cos(time_ * speed) * amplitude});
    if (isRotatedAroundY) {
        const engine::Quaternion turn =
            glm::angleAxis(glm::radians(dt * rotationYAnglePerSecond), engine::Vector3(0, 1, 0));
        t->SetRotation(turn * t->rotation());
    }
}

}  // namespace fw
