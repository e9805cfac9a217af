/*
 * Counts callbacks down and runs each at most once. The lists own the calls and the handles watch
 * them weakly, with the pending flag as the link: cancelling or running a call clears it, and
 * Advance skips and finally drops calls whose flag is cleared. Calls added while Advance runs wait
 * in incoming_ and are merged at its end.
 */
#include "platform/ecs/delayed_calls.h"

#include <algorithm>

#include "platform/log.h"

namespace fw::ecs {

using engine::Log;

void DelayedCall::Cancel() {
    if (auto call = call_.lock()) {
        call->pending = false;
        // Releases what the callback captured right away. A callback that cancels its own handle
        // is unaffected, because Advance has moved it out before calling it.
        call->callback = nullptr;
    }
    call_.reset();
}

bool DelayedCall::IsPending() const {
    auto call = call_.lock();
    return call && call->pending;
}

DelayedCall DelayedCalls::Add(float seconds, std::function<void()> callback) {
    if (!callback) {
        Log::Error("DelayedCalls: no callback given; nothing scheduled");
        return DelayedCall{};
    }
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(seconds >= 0.0f)) {
        Log::Warning("DelayedCalls: delay {} is not a non-negative number; using 0", seconds);
        seconds = 0.0f;
    }
    auto call = std::make_shared<detail::PendingCall>();
    call->remaining = seconds;
    call->callback = std::move(callback);
    DelayedCall handle{call};
    (advancing_ ? incoming_ : calls_).push_back(std::move(call));
    return handle;
}

void DelayedCalls::Advance(float deltaTime) {
    if (advancing_) {
        Log::Error("DelayedCalls::Advance called from a delayed call; ignored");
        return;
    }
    // A negative or NaN step counts as 0, so calls with no time left still run.
    if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
    advancing_ = true;
    std::vector<std::shared_ptr<detail::PendingCall>> due;
    for (auto& call : calls_) {
        if (!call->pending) continue;
        call->remaining -= deltaTime;
        // The overshoot below zero sets the order: after a step of 1.0, delays of 0.25 and 0.75
        // stand at -0.75 and -0.25, so the 0.25 call runs first.
        if (call->remaining <= 0.0) due.push_back(call);
    }
    // The most overdue first: that is the order they would have run in with smaller steps.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a->remaining < b->remaining; });
    for (auto& call : due) {
        // An earlier call may have cancelled this one.
        if (!call->pending) continue;
        // Cleared before the call, so the handle already reads as not pending inside its own
        // callback.
        call->pending = false;
        auto callback = std::move(call->callback);
        callback();
    }
    advancing_ = false;
    std::erase_if(calls_, [](const auto& c) { return !c->pending; });
    for (auto& call : incoming_) {
        // A call both added and cancelled during this Advance is dropped here.
        if (call->pending) calls_.push_back(std::move(call));
    }
    incoming_.clear();
}

void DelayedCalls::CancelAll() {
    for (auto* list : {&calls_, &incoming_}) {
        for (auto& call : *list) {
            call->pending = false;
            // Not cleared here: the callback may be the one running right now.
        }
    }
    // During an Advance the lists are left to its closing clean-up, which drops whatever is no
    // longer pending.
    if (!advancing_) {
        calls_.clear();
        incoming_.clear();
    }
}

std::size_t DelayedCalls::PendingCount() const {
    auto pending = [](const auto& c) { return c->pending; };
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), pending) +
                                    std::count_if(incoming_.begin(), incoming_.end(), pending));
}

}  // namespace fw::ecs
