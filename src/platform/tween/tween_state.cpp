#include "platform/tween/tween_state.h"

#include <algorithm>
#include <cmath>

namespace fw::tween::detail {

void TweenState::Step(float dt) {
    if (!alive) return;
    if (!started) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay) return;
        // The part of this frame past the delay already counts as playing time.
        dt = static_cast<float>(delayElapsed_ - delay);
        Start();
        if (!alive) return;
    }
    elapsed_ += dt;
    if (duration <= 0.0f || (loops >= 0 && elapsed_ >= static_cast<double>(duration) * loops)) {
        Finish();
        return;
    }
    // Endless tweens wrap after a forward-and-back pair so the clock keeps its precision and
    // the yoyo keeps its direction.
    if (loops < 0) elapsed_ = std::fmod(elapsed_, 2.0 * duration);

    const double cycle = std::floor(elapsed_ / duration);
    const float position = static_cast<float>((elapsed_ - cycle * duration) / duration);
    const bool backward = loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
    Apply(Factor(backward ? 1.0f - position : position));
    if (onUpdate) onUpdate();
}

void TweenState::Kill(bool complete) {
    if (!alive) return;
    if (!complete) {
        alive = false;
        return;
    }
    if (!started) Start();
    if (alive) Finish();
}

void TweenState::Start() {
    started = true;
    Capture();
}

void TweenState::Finish() {
    // Marked dead before any user code runs, so a callback that kills this tween again (or
    // everything of its target) is a no-op for it.
    alive = false;
    const int lastLoop = loops < 0 ? 0 : std::max(loops, 1) - 1;
    const bool endsBackward = loopType == LoopType::Yoyo && lastLoop % 2 == 1;
    Apply(Factor(endsBackward ? 0.0f : 1.0f));
    // Moved out first: the callbacks may replace themselves through a handle while running.
    auto update = std::move(onUpdate);
    auto complete = std::move(onComplete);
    if (update) update();
    if (complete) complete();
}

float TweenState::Factor(float position) const {
    return curve ? curve->Evaluate(position) : Evaluate(ease, position);
}

}  // namespace fw::tween::detail
