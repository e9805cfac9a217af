#include "ride/bicycle/pedal_rotator.h"

#include "contracts/ride/i_player.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace fw {

void PedalRotator::Start() {
    // The rider this crank belongs to, or the track's rider for a bicycle shown elsewhere.
    if (!player) player = GetComponentInParent<IPlayer>();
    if (!player) player = engine::FindObjectOfType<IPlayer>();
}

void PedalRotator::Update() {
    auto* p = player.Get();
    if (!p) return;
    const float s = engine::Vec3::Magnitude(p->Velocity()) * kDegreesPerSpeed;
    const float angle = s * engine::Time::deltaTime();
    if (angle == 0.0f) return;
    transform()->Rotate(engine::Vec3::right, angle, engine::Space::Self);
    for (auto* pedal : {leftPedal.Get(), rightPedal.Get()})
        if (pedal) pedal->Rotate(engine::Vec3::right, -angle, engine::Space::Self);
}

}  // namespace fw
