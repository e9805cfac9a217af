#pragma once
// A list of steps run one after another, advanced by its owner once per frame:
//
//   TaskSequence intro;
//   intro.Delay(0.5f).Do([&] { ShowTitle(); })
//        .WaitUntil([&] { return title.IsShown(); })
//        .Repeat(3, [&](TaskSequence& s) { s.Do([&] { Blink(); }).Delay(0.2f); });
//   ...
//   intro.Update(deltaTime);   // every frame
//
// Timing: time left over when a delay ends in the middle of a frame flows on into the next
// steps, so consecutive delays add up exactly. A wait is checked once per Update; when it passes
// the sequence goes on in that same Update, but without the frame's left-over time (that time
// was spent waiting). Steps added while the sequence runs (from an action) go to the end.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

namespace fw::ecs {

class TaskSequence {
public:
    TaskSequence();
    TaskSequence(const TaskSequence&) = delete;
    TaskSequence& operator=(const TaskSequence&) = delete;
    ~TaskSequence();

    TaskSequence& Delay(float seconds);
    TaskSequence& Do(std::function<void()> action);
    TaskSequence& WaitUntil(std::function<bool()> predicate);
    // Runs the steps that `body` appends to a fresh sequence, `times` times over (-1: endlessly);
    // the body is built anew for every pass. A pass that takes no time ends the frame for an
    // endless repeat, so it runs once per Update rather than forever.
    TaskSequence& Repeat(int times, std::function<void(TaskSequence&)> body);

    // Runs the sequence on by deltaTime seconds.
    void Update(float deltaTime);
    // Drops every step; from inside an action the rest of that Update is skipped too.
    void Clear();
    bool IsDone() const { return steps_.empty(); }
    std::size_t StepCount() const { return steps_.size(); }

private:
    enum class Kind { Delay, Action, Wait, Repeat };
    struct Step {
        Kind kind = Kind::Action;
        double remaining = 0.0;
        std::function<void()> action;
        std::function<bool()> predicate;
        int times = 0;
        std::function<void(TaskSequence&)> build;
        std::unique_ptr<TaskSequence> body;
    };

    // Runs steps on `deltaTime` seconds and returns the time left once all are done, or a
    // negative value when a step still holds the sequence.
    double Advance(double deltaTime);
    // One Repeat step at the front; same result convention as Advance.
    double AdvanceRepeat(double deltaTime);

    std::deque<Step> steps_;
    unsigned generation_ = 0;
    bool updating_ = false;
};

}  // namespace fw::ecs
