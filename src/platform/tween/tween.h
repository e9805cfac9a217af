#pragma once
// Handle of one tween made by a TweenManager. The setters are meant to be chained right after
// creation:
//
//   manager.To(getter, setter, 1.0f, 0.25f).SetEase(Ease::OutSine).SetDelay(0.1f).OnComplete(f);
//
// A handle never owns the tween: once the tween finished or was killed the handle reads as
// inactive and every call on it is a harmless no-op, so screens may keep handles in fields and
// kill them blindly. A default-constructed handle is inactive too.
#include <functional>
#include <memory>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_state.h"

namespace fw::tween {

class Tween {
public:
    Tween() = default;

    // True while the tween waits on its delay or plays.
    bool IsActive() const;
    // Stops the tween. With `complete` it first writes the final value (the start value for a
    // yoyo with an even number of loops, the target otherwise, also for endless loops) and fires
    // OnUpdate and OnComplete; without it the value stays where it is and nothing fires.
    void Kill(bool complete = false);

    // The default easing is Linear.
    Tween& SetEase(Ease ease);
    // The curve is evaluated over normalised time [0, 1] and its value used as the factor.
    Tween& SetEase(AnimationCurve curve);
    // Seconds before playing starts; the start value is read from the getter when it ends.
    Tween& SetDelay(float seconds);
    // `loops` is the number of plays: 1 (or 0) plays once, -1 repeats endlessly.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on the manager's unscaled time, so it plays on while the game's time scale is ~0.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Groups the tween under an owner for TweenManager::Kill(target).
    Tween& SetTarget(const void* target);
    // After each value written (each frame it plays, and once more at the end).
    Tween& OnUpdate(std::function<void()> callback);
    // When it ends by playing out or by Kill(true).
    Tween& OnComplete(std::function<void()> callback);

private:
    friend class TweenManager;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TweenState> Live() const;

    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace fw::tween
