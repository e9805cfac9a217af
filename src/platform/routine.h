#pragma once
// Resumable per-frame sequences as C++20 coroutines:
//
//   Routine Flash() {
//       for (int i = 0; i < 3; ++i) { Show(); co_await WaitSeconds(0.7f); Hide(); co_await
//       NextFrame(); }
//   }
//   StartCoroutine(Flash());
//
// A routine runs at once until its first wait, then is resumed once per frame after Update when
// its wait is over. Waits are measured in game time unless they say otherwise. Awaiting another
// Routine runs it to its end first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace fw::engine {

class Routine {
public:
    struct promise_type {
        std::function<bool()> ready;                // the current wait; null when resumable
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Advances the routine (and the nested routine it awaits) if its wait is over.
    // Returns true when it has run to its end.
    static bool Step(Handle h);

    // Awaiting a routine runs it to completion before the awaiting one goes on.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine for StopCoroutine; stays valid (and harmless) after it ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A wait that becomes ready when its predicate returns true (checked once per frame).
struct WaitCondition {
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().ready = std::move(ready); }
    void await_resume() const noexcept {}
};

// Game-time wait (scaled by the time scale).
WaitCondition WaitSeconds(float seconds);
// Wait in real (unscaled) time.
WaitCondition WaitSecondsRealtime(float seconds);
// Resumes in the next frame.
WaitCondition NextFrame();
WaitCondition WaitUntil(std::function<bool()> predicate);
WaitCondition WaitWhile(std::function<bool()> predicate);

}  // namespace fw::engine
