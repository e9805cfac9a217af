#pragma once
// The bicycle part of a rival: it notices what touches it and reports it for its rider, and it
// turns its wheels. The trigger and the solid collider it listens to sit on its own object (or
// on a rigidbody on it): the player's rig (collision layer 10) entering the trigger is the
// player's touch; a collision with a thrown wreck (layer 14, tagged "KilledByPlayer") or with a
// tree or danger object is the rest.
#include "contracts/race/i_enemy_bicycle.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class INewEnemy;

class EnemyBicycle : public engine::Behaviour, public IEnemyBicycle {
public:
    // Scene data: the part below which the rider lies, and the wheels.
    engine::Ref<engine::GameObject> enemySystem;
    engine::Ref<engine::Transform> frontWheel;
    engine::Ref<engine::Transform> rearWheel;
    float speed = 20.0f;       // m/s the wheels turn for
    float wheelRadius = 0.5f;  // m

    void Awake() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;

    engine::Event<ContactWithPlayerArgs>& ContactWithPlayer() override { return contactWithPlayer; }
    engine::Event<ContactWithPlayerArgs>& ContactWithDied() override { return contactWithDied; }
    engine::Event<ContactWithPlayerArgs>& ContactWithDanger() override { return contactWithDanger; }
    // Turns both wheels (front first) about the bicycle's axle (its left-right axis) by one
    // step of `speed`, rolling forwards.
    void RotateWheels() override;

    INewEnemy* Enemy() const { return enemy.Get(); }

private:
    void Raise(engine::Event<ContactWithPlayerArgs>& event);

    engine::Ref<INewEnemy> enemy;
    engine::Event<ContactWithPlayerArgs> contactWithPlayer;
    engine::Event<ContactWithPlayerArgs> contactWithDied;
    engine::Event<ContactWithPlayerArgs> contactWithDanger;
};

}  // namespace fw
