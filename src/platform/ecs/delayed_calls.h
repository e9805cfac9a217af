#pragma once
// Callbacks run once after a number of seconds, on the clock of whoever advances them (the
// Engine advances its own with every Update):
//
//   DelayedCall hide = engine.CallDelayed(2.0f, [this] { HideHint(); });
//   hide.Cancel();   // safe also after it ran
//
// Calls due in the same Advance run in the order they fell due. A call made during an Advance
// (from another call) is first counted down by the next one; a call made between two Advances is
// counted down by the whole next one.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace fw::ecs {

namespace detail {
struct PendingCall {
    double remaining = 0.0;
    std::function<void()> callback;
    bool pending = true;
};
}  // namespace detail

// Handle of one delayed call; does not own it.
class DelayedCall {
public:
    DelayedCall() = default;
    // Keeps the callback from running; no-op once it ran or was cancelled.
    void Cancel();
    bool IsPending() const;

private:
    friend class DelayedCalls;
    explicit DelayedCall(std::weak_ptr<detail::PendingCall> call) : call_(std::move(call)) {}
    std::weak_ptr<detail::PendingCall> call_;
};

class DelayedCalls {
public:
    DelayedCalls() = default;
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    // A negative or invalid delay is logged and taken as 0 (runs at the next Advance).
    DelayedCall Add(float seconds, std::function<void()> callback);
    // Counts every pending call down by deltaTime seconds and runs the ones that fall due.
    void Advance(float deltaTime);
    void CancelAll();
    std::size_t PendingCount() const;

private:
    std::vector<std::shared_ptr<detail::PendingCall>> calls_;
    std::vector<std::shared_ptr<detail::PendingCall>> incoming_;
    bool advancing_ = false;
};

}  // namespace fw::ecs
