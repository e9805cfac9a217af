#pragma once
// One coin of a reward burst, as an entity component of the screens' entity engine: it waits a
// moment, bursts out from the reward to a random point around it, rests there, then flies along
// the view's curve to the coin bar. Its object is a sprite under the burst's container; positions
// are local to that container (the UI root's coordinates).
#include "platform/ecs/node.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"

namespace fw {

namespace engine {
class GameObject;
}  // namespace engine

class FlyingCoin {
public:
    enum class State { Delay = 0, Spawn = 1, Wait = 2, Fly = 3, Finish = 4 };

    static constexpr float kFadeInDuration = 0.25f;  // s

    engine::Vector2 randomScale{0.5f, 1.0f};
    float spawnDelay = 0.15f;                    // s
    float spawnRandomness = 0.1f;                // ± s
    float spawnAngle = 360.0f;                   // degrees
    engine::Vector2 spawnDistance{5.0f, 20.0f};  // UI units
    float spawnDuration = 1.0f;                  // s
    tween::AnimationCurve spawnCurve;
    float waitTime = 0.25f;           // s
    float waitTimeRandomness = 0.2f;  // ± s
    float flyingDuration = 5.0f;      // s
    tween::AnimationCurve flyCurve;

    explicit FlyingCoin(engine::GameObject* coinObject);

    // Puts the coin at `from` (visible after its delay) with a burst point drawn around it and
    // the coin bar at `to`; `random` draws the scale, the delay, the burst and the wait.
    void Spawn(engine::Vector3 from, engine::Vector3 to, engine::Xorshift128& random);
    // One frame (seconds); the state it is in afterwards.
    State Advance(float deltaSeconds);
    // Inactive and back in the pool.
    void Free();

    State GetState() const { return state; }
    State PrevState() const { return prevState; }
    bool IsFree() const { return isFree; }
    engine::GameObject* Object() const { return object.Get(); }

private:
    void Place(engine::Vector3 position);
    void SetAlpha(float alpha);
    static float Shape(const tween::AnimationCurve& curve, float t);

    engine::Ref<engine::GameObject> object;
    State state = State::Finish;
    State prevState = State::Finish;
    bool isFree = true;
    engine::Vector3 startPosition{0.0f};
    engine::Vector3 spawnPosition{0.0f};
    engine::Vector3 targetPosition{0.0f};
    float delay = 0.0f;
    float wait = 0.0f;
    float spawnTime = 0.0f;
    float flyTime = 0.0f;
    tween::Tween fade;
};

// The node family the flying-coins controller updates: every coin registered with the engine.
struct FlyingCoinNode : ecs::Node<FlyingCoin> {};

}  // namespace fw
