/*
 * Implements the handle as a thin layer over a weak reference to the tween's state. Each call
 * first goes through Live, and the setters write straight into the shared state, so a change made
 * while the tween plays shows from its next step. The setters return the handle itself even when
 * the tween is gone, which keeps chains valid.
 */
#include "platform/tween/tween.h"

#include "platform/log.h"

namespace fw::tween {

using engine::Log;

// The alive flag is checked as well as the lock, because a finished or killed state can stay in
// the manager's lists until an update clears it out.
std::shared_ptr<detail::TweenState> Tween::Live() const {
    auto state = state_.lock();
    return state && state->alive ? state : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

void Tween::Kill(bool complete) {
    // The local reference keeps the state alive while its callbacks run, even if one of them
    // makes the manager drop it.
    if (auto state = Live()) state->Kill(complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = Live()) {
        state->ease = ease;
        // The state prefers a curve over the ease whenever one is set, so an older curve has to go
        // for the new ease to count.
        state->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto state = Live()) {
        if (curve.Length() == 0) Log::Warning("Tween: easing curve has no keys; it reads as 0");
        state->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto state = Live()) {
        // Negated so that NaN, which fails every comparison, is caught together with negative
        // values.
        if (!(seconds >= 0.0f)) {
            Log::Warning("Tween: delay {} is not a non-negative number; using 0", seconds);
            seconds = 0.0f;
        }
        state->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto state = Live()) {
        state->loops = loops < 0 ? -1 : loops;
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto state = Live()) state->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto state = Live()) state->target = target;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto state = Live()) state->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto state = Live()) state->onComplete = std::move(callback);
    return *this;
}

}  // namespace fw::tween
