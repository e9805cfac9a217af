#pragma once
#include "platform/event.h"

namespace fw {

namespace physics {
class Collider;
}  // namespace physics

// The collider that entered the bicycle's trigger volume.
class TriggerWithEnemyArgs : public engine::EventArgs {
public:
    explicit TriggerWithEnemyArgs(physics::Collider* enemyCollider)
        : enemyCollider(enemyCollider) {}

    physics::Collider* EnemyCollider() const { return enemyCollider; }

private:
    physics::Collider* enemyCollider;
};

}  // namespace fw
