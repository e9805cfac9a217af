/*
 * Moves one coin through the states Delay, Spawn, Wait, Fly and Finish, with at most one change
 * per Advance call. Spawn draws the random values up front and rewinds the timers, so Advance only
 * counts time and places the object. Once finished, the coin rests in Finish until Free hides it
 * and marks it reusable, and a later Spawn starts it again.
 */
#include "screens/rewards/flying_coin.h"

#include "platform/game_object.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/widget.h"

#include <algorithm>
#include <cmath>

namespace fw {

FlyingCoin::FlyingCoin(engine::GameObject* coinObject) : object(coinObject) {}

void FlyingCoin::Spawn(engine::Vector3 from, engine::Vector3 to, engine::Xorshift128& random) {
    if (auto* go = object.Get()) {
        go->SetActive(true);
        const float s = random.Range(randomScale.x, randomScale.y);
        go->transform()->SetLocalScale({s, s, s});
    }
    isFree = false;
    startPosition = from;
    targetPosition = to;
    // With the defaults, 0.15 ± 0.1 gives a delay between 0.05 and 0.25 s.
    delay = spawnDelay + random.Range(-spawnRandomness, spawnRandomness);
    const float angle = random.Range(0.0f, spawnAngle) * engine::Mathf::Deg2Rad;
    const float radius = random.Range(spawnDistance.x, spawnDistance.y);
    // An angle of 90 degrees and a radius of 10 put the burst point 10 units above `from`; z stays
    // as it was.
    spawnPosition = from + engine::Vector3{std::cos(angle), std::sin(angle), 0.0f} * radius;
    wait = waitTime + random.Range(-waitTimeRandomness, waitTimeRandomness);
    state = prevState = State::Delay;
    spawnTime = flyTime = 0.0f;
    Place(from);
    // A fade left from an earlier flight has to stop before the alpha is zeroed, or it would go on
    // writing its own values.
    fade.Kill();
    SetAlpha(0.0f);
}

FlyingCoin::State FlyingCoin::Advance(float deltaSeconds) {
    prevState = state;
    switch (state) {
        case State::Delay:
            delay -= deltaSeconds;
            if (delay <= 0.0f) {
                state = State::Spawn;
                // The setter holds its own reference to the object rather than `this`, and checks
                // it on each step in case the object is gone.
                engine::Ref<engine::GameObject> go = object;
                fade.Kill();
                fade = tween::TweenModule::Tweens()
                           .FromTo<float>(
                               [go](float a) {
                                   if (auto* w = go ? go->GetComponent<ui::Widget>() : nullptr)
                                       w->SetAlpha(a);
                               },
                               0.0f, 1.0f, kFadeInDuration)
                           .SetEase(tween::Ease::OutSine);
            }
            break;
        case State::Spawn:
            spawnTime += deltaSeconds;
            // Unclamped, so a curve that rises above 1 carries the coin past its point and back.
            Place(engine::Vec3::LerpUnclamped(startPosition, spawnPosition,
                                              Shape(spawnCurve, spawnTime / spawnDuration)));
            // Tested after placing, so the last frame still draws the end of the move; time beyond
            // the duration isn't carried into the next state.
            if (spawnTime >= spawnDuration) state = State::Wait;
            break;
        case State::Wait:
            wait -= deltaSeconds;
            if (wait <= 0.0f) state = State::Fly;
            break;
        case State::Fly:
            flyTime += deltaSeconds;
            Place(engine::Vec3::LerpUnclamped(spawnPosition, targetPosition,
                                              Shape(flyCurve, flyTime / flyingDuration)));
            if (flyTime >= flyingDuration) state = State::Finish;
            break;
        case State::Finish:
            break;
    }
    return state;
}

void FlyingCoin::Free() {
    fade.Kill();
    isFree = true;
    state = State::Finish;
    if (auto* go = object.Get()) go->SetActive(false);
}

void FlyingCoin::Place(engine::Vector3 position) {
    if (auto* go = object.Get()) go->transform()->SetLocalPosition(position);
}

void FlyingCoin::SetAlpha(float alpha) {
    if (auto* w = object ? object->GetComponent<ui::Widget>() : nullptr) w->SetAlpha(alpha);
}

// The curve over the move's share of time; a view without a curve moves in a straight line.
float FlyingCoin::Shape(const tween::AnimationCurve& curve, float t) {
    // A late frame can overshoot: 1.2 s of a 1 s move gives 1.2 and is cut to 1. Only the time is
    // limited, not the curve's result.
    t = std::clamp(t, 0.0f, 1.0f);
    return curve.Length() == 0 ? t : curve.Evaluate(t);
}

}  // namespace fw
