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
#include <type_traits>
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
// Waits for a predicate written in the co_await expression itself:
//   co_await WaitUntil([this] { return ready; });
// GCC 12 destroys the temporaries of a co_await operand twice, so such a lambda may capture only
// pointers and plain values (checked here). A predicate holding owning captures (shared_ptr,
// strings) is made a named local first and passed to WaitUntilFunction.
template <typename F>
WaitCondition WaitUntil(F&& predicate) {
    static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "capture only pointers and plain values in a co_await predicate; "
                  "see WaitUntilFunction");
    return {std::function<bool()>(std::forward<F>(predicate))};
}
template <typename F>
WaitCondition WaitWhile(F&& predicate) {
    static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "capture only pointers and plain values in a co_await predicate; "
                  "see WaitUntilFunction");
    return {[p = std::forward<F>(predicate)] { return !p(); }};
}
WaitCondition WaitUntilFunction(std::function<bool()> predicate);

}  // namespace fw::engine
