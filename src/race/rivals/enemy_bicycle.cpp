#include "race/rivals/enemy_bicycle.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/race/i_new_enemy.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace fw {

void EnemyBicycle::Awake() {
    if (auto* system = enemySystem.Get()) enemy = system->GetComponentInChildren<INewEnemy>(true);
    if (!enemy)
        engine::Log::Error("[EnemyBicycle] '{}' finds no rival rider below its enemySystem",
                           gameObject()->name());
}

void EnemyBicycle::OnTriggerEnter(physics::Collider& other) {
    if (other.gameObject()->layer() == RideLayers::kRig) Raise(contactWithPlayer);
}

void EnemyBicycle::OnCollisionEnter(const physics::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (!other) return;
    if (other->layer() == RideLayers::kWreck && other->CompareTag(TrackTags::kKilledByPlayer))
        Raise(contactWithDied);
    if (other->CompareTag(TrackTags::kTree)) Raise(contactWithDanger);
    if (other->CompareTag(TrackTags::kDanger)) Raise(contactWithDanger);
}

void EnemyBicycle::Raise(engine::Event<ContactWithPlayerArgs>& event) {
    if (event.empty()) return;
    event.Invoke(this, ContactWithPlayerArgs(enemy.Get()));
}

void EnemyBicycle::RotateWheels() {
    // One turn of the wheel covers its circumference; at `speed` that takes
    // circumference / speed seconds.
    const float secondsPerTurn = wheelRadius * 2.0f * engine::Mathf::PI / speed;
    const float angle = -(engine::Time::deltaTime() * 360.0f) / secondsPerTurn;
    // About the axle: a wheel turned about the direction of travel would spin like a propeller.
    // The angle is negative, so the axle is taken pointing left: the wheel's top rolls forwards.
    const engine::Vector3 axis = -transform()->right();
    for (engine::Transform* wheel : {frontWheel.Get(), rearWheel.Get()})
        if (wheel) wheel->SetRotation(engine::Quat::AngleAxis(angle, axis) * wheel->rotation());
}

}  // namespace fw
