/*
 * Owns the tween states and steps them, using two lists so that callbacks can add tweens in the
 * middle of an update. Add puts new states into tweens_, or into incoming_ while updating_ is set,
 * and Update merges the two once its loop is done. Killing only marks a state dead; Update is what
 * removes it. Queries and kills therefore look at both lists and skip dead entries.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace fw::tween {

using engine::Log;

Tween TweenManager::Refuse(const char* what, const char* why) {
    Log::Error("TweenManager::{}: {}; no tween made", what, why);
    return Tween{};
}

float TweenManager::CheckedDuration(float duration) {
    // NaN fails the comparison and infinity fails isfinite, so both end up as 0. A zero duration
    // makes the tween finish on the first step that gets past its delay.
    if (duration >= 0.0f && std::isfinite(duration)) return duration;
    Log::Warning("TweenManager: duration {} is not a finite non-negative number; using 0",
                 duration);
    return 0.0f;
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenState> state) {
    // The handle takes its weak reference first, since the next line moves the state away.
    Tween handle{state};
    (updating_ ? incoming_ : tweens_).push_back(std::move(state));
    return handle;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A setter or callback run by Step could call back into here; a nested pass would step tweens
    // twice and change the list under the outer loop.
    if (updating_) {
        Log::Error("TweenManager::Update called from inside its own update; ignored");
        return;
    }
    if (!(deltaTime >= 0.0f) || !(unscaledDeltaTime >= 0.0f)) {
        Log::Warning("TweenManager::Update: negative or invalid delta ({}, {}); using 0", deltaTime,
                     unscaledDeltaTime);
        // Each delta is replaced on its own, so a bad scaled delta does not stop tweens that run
        // on unscaled time.
        if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
        if (!(unscaledDeltaTime >= 0.0f)) unscaledDeltaTime = 0.0f;
    }
    updating_ = true;
    // Indexing, not iterators: nothing is appended to tweens_ while updating, but the local
    // reference keeps a tween alive while its callbacks run whatever they do to the manager.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<detail::TweenState> state = tweens_[i];
        if (state->alive) state->Step(state->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const auto& s) { return !s->alive; });
    for (auto& s : incoming_) {
        // A tween both created and killed during this update is dropped here without ever having
        // been stepped.
        if (s->alive) tweens_.push_back(std::move(s));
    }
    incoming_.clear();
}

std::vector<std::shared_ptr<detail::TweenState>> TweenManager::Matching(bool any,
                                                                        const void* target) const {
    std::vector<std::shared_ptr<detail::TweenState>> found;
    for (const auto* list : {&tweens_, &incoming_}) {
        for (const auto& s : *list) {
            if (s->alive && (any || s->target == target)) found.push_back(s);
        }
    }
    return found;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    // The returned snapshot shares ownership, so the states outlive any change to the lists.
    // Tweens that callbacks create during this loop are not in it and survive.
    for (auto& s : Matching(true, nullptr)) {
        // A completion callback may already have killed a later one.
        if (!s->alive) continue;
        s->Kill(complete);
        // Counts what this loop killed itself; a tween that an earlier one's callback already
        // ended was skipped above.
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const void* target, bool complete) {
    // Null is also the target of tweens that never had one set, so letting it through would match
    // all of those.
    if (target == nullptr) {
        Log::Warning("TweenManager::Kill: no target given; nothing killed (KillAll kills all)");
        return 0;
    }
    int killed = 0;
    for (auto& s : Matching(false, target)) {
        if (!s->alive) continue;
        s->Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const void* target) const {
    auto of = [target](const auto& s) { return s->alive && s->target == target; };
    return target != nullptr && (std::any_of(tweens_.begin(), tweens_.end(), of) ||
                                 std::any_of(incoming_.begin(), incoming_.end(), of));
}

std::size_t TweenManager::ActiveCount() const {
    auto alive = [](const auto& s) { return s->alive; };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), alive) +
                                    std::count_if(incoming_.begin(), incoming_.end(), alive));
}

}  // namespace fw::tween
