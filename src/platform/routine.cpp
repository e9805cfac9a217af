/*
 * Drives coroutines one step at a time and supplies the waits they suspend on. Step asks the
 * innermost awaited routine first and resumes a parent only once its child has ended.
 */
#include "platform/routine.h"

#include "platform/log.h"
#include "platform/time.h"

#include <exception>

namespace fw::engine {

Routine::promise_type::~promise_type() {
    // Freeing a parent also frees the child it awaits, and so on down the chain.
    if (child) child.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the error does not travel into the frame loop.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

bool Routine::Step(Handle h) {
    if (!h || h.done()) return true;
    auto& p = h.promise();
    if (p.child) {
        if (!Step(p.child)) return false;
        p.child.destroy();
        p.child = {};
    } else if (p.ready) {
        if (!p.ready()) return false;
    }
    // Must be cleared before resuming, because the coroutine may store its next wait here while it
    // runs.
    p.ready = nullptr;
    h.resume();
    return h.done();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    if (!child) return false;
    // Runs the child up to its first wait; one that ends without waiting costs the parent no
    // frame.
    child.resume();
    if (child.done()) {
        child.destroy();
        return false;  // nothing to wait for: go on at once
    }
    parent.promise().child = child;
    return true;
}

WaitCondition WaitSeconds(float seconds) {
    // The end time is fixed at creation; the small tolerance below keeps rounding from costing an
    // extra frame.
    double end = Time::timeAsDouble() + seconds;
    return {[end] { return Time::timeAsDouble() + 1e-9 >= end; }};
}

WaitCondition WaitSecondsRealtime(float seconds) {
    double end = Time::realtimeSinceStartup() + static_cast<double>(seconds);
    return {[end] { return Time::realtimeSinceStartup() + 1e-6 >= end; }};
}

WaitCondition NextFrame() {
    int frame = Time::frameCount();
    return {[frame] { return Time::frameCount() > frame; }};
}

WaitCondition WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

WaitCondition WaitWhile(std::function<bool()> predicate) {
    return {[p = std::move(predicate)] { return !p(); }};
}

}  // namespace fw::engine
