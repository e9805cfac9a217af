/*
 * Runs a queue of delays, actions, waits and repeats as time is fed in. The builder calls append
 * steps; Update hands the frame time to Advance, which works from the front and carries unused
 * time into the next step until one holds or the queue is empty. A repeat advances a nested
 * sequence, built anew for each pass. User code run by a step may call Clear, so generation_ is
 * compared after each such call before steps_ is touched again.
 */
#include "platform/ecs/task_sequence.h"

#include "platform/log.h"

namespace fw::ecs {

using engine::Log;

namespace {
// Returned in place of the unused time when a step holds or the sequence was cleared; unused time
// is never negative, so callers test for less than zero.
constexpr double kHeld = -1.0;
// An endless repeat whose passes take (next to) no time would spin forever within one frame.
constexpr int kMaxPassesPerUpdate = 10000;
}  // namespace

TaskSequence::TaskSequence() = default;
TaskSequence::~TaskSequence() = default;

TaskSequence& TaskSequence::Delay(float seconds) {
    // Negated so that NaN, which fails every comparison, is caught too.
    if (!(seconds >= 0.0f)) {
        Log::Warning("TaskSequence: delay {} is not a non-negative number; using 0", seconds);
        seconds = 0.0f;
    }
    Step step;
    step.kind = Kind::Delay;
    step.remaining = seconds;
    steps_.push_back(std::move(step));
    return *this;
}

TaskSequence& TaskSequence::Do(std::function<void()> action) {
    if (!action) {
        Log::Error("TaskSequence: Do without an action; step skipped");
        return *this;
    }
    Step step;
    step.kind = Kind::Action;
    step.action = std::move(action);
    steps_.push_back(std::move(step));
    return *this;
}

TaskSequence& TaskSequence::WaitUntil(std::function<bool()> predicate) {
    if (!predicate) {
        Log::Error("TaskSequence: WaitUntil without a predicate; step skipped");
        return *this;
    }
    Step step;
    step.kind = Kind::Wait;
    step.predicate = std::move(predicate);
    steps_.push_back(std::move(step));
    return *this;
}

TaskSequence& TaskSequence::Repeat(int times, std::function<void(TaskSequence&)> body) {
    if (!body) {
        Log::Error("TaskSequence: Repeat without a body; step skipped");
        return *this;
    }
    if (times == 0) return *this;
    Step step;
    step.kind = Kind::Repeat;
    step.times = times < 0 ? -1 : times;
    step.build = std::move(body);
    steps_.push_back(std::move(step));
    return *this;
}

void TaskSequence::Update(float deltaTime) {
    if (updating_) {
        Log::Error("TaskSequence::Update called from one of its own steps; ignored");
        return;
    }
    if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
    updating_ = true;
    Advance(deltaTime);
    updating_ = false;
}

void TaskSequence::Clear() {
    ++generation_;
    // Inside an Update the running step was taken off the list first, so clearing here never
    // destroys code that is executing.
    steps_.clear();
}

// With Delay(0.5), Do, Delay(0.3) and 0.6 seconds, the action runs and the second delay uses the
// last 0.1, leaving about 0.2 for later updates.
double TaskSequence::Advance(double deltaTime) {
    const unsigned generation = generation_;
    while (!steps_.empty()) {
        Step& front = steps_.front();
        switch (front.kind) {
            case Kind::Delay:
                if (front.remaining > deltaTime) {
                    front.remaining -= deltaTime;
                    return kHeld;
                }
                deltaTime -= front.remaining;
                steps_.pop_front();
                break;
            case Kind::Action: {
                // Moved out and popped before the call, so the action may append steps or clear
                // the list while it runs.
                auto action = std::move(front.action);
                steps_.pop_front();
                action();
                if (generation_ != generation) return kHeld;
                break;
            }
            case Kind::Wait: {
                Step wait = std::move(front);
                steps_.pop_front();
                const bool passed = wait.predicate();
                if (generation_ != generation) return kHeld;
                if (!passed) {
                    steps_.push_front(std::move(wait));
                    return kHeld;
                }
                // The rest of the frame is not passed on: a Delay(1) behind the wait starts with
                // its full second.
                deltaTime = 0.0;
                break;
            }
            case Kind::Repeat: {
                const double left = AdvanceRepeat(deltaTime);
                if (left < 0.0) return kHeld;
                deltaTime = left;
                break;
            }
        }
    }
    return deltaTime;
}

double TaskSequence::AdvanceRepeat(double deltaTime) {
    const unsigned generation = generation_;
    for (int pass = 0; pass < kMaxPassesPerUpdate; ++pass) {
        // A body held over from an earlier update is resumed; the builder runs only at the start
        // of a pass.
        if (!steps_.front().body) {
            // Copies of the builder and body so that nothing user code can clear is running.
            auto build = steps_.front().build;
            auto body = std::make_unique<TaskSequence>();
            build(*body);
            if (generation_ != generation) return kHeld;
            steps_.front().body = std::move(body);
        }
        // Held locally while it runs, so clearing steps_ cannot destroy it; it goes back into the
        // step only if it holds.
        std::unique_ptr<TaskSequence> body = std::move(steps_.front().body);
        const double left = body->Advance(deltaTime);
        if (generation_ != generation) return kHeld;
        Step& repeat = steps_.front();
        if (left < 0.0) {
            repeat.body = std::move(body);
            return kHeld;
        }
        const bool tookNoTime = left == deltaTime;
        deltaTime = left;
        // Endless repeats have times at -1 and are not counted down.
        if (repeat.times > 0 && --repeat.times == 0) {
            steps_.pop_front();
            return deltaTime;
        }
        // An endless repeat yields after a pass that used no time, while a counted one goes on:
        // Repeat(3) of a plain action runs all three in one update.
        if (tookNoTime && repeat.times < 0) return kHeld;
    }
    Log::Warning("TaskSequence: repeat ran {} passes in one update; the rest waits",
                 kMaxPassesPerUpdate);
    // The step stays in front with its count already lowered, so 25000 instant passes take three
    // updates: 10000, 10000 and 5000.
    return kHeld;
}

}  // namespace fw::ecs
