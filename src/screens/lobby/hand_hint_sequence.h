#pragma once
// The endless hint animations of the lobby and the upgrade tutorial (a hand that taps, a wave
// that spreads, a needle that swings): a list of timed steps played one after another and then
// from the start again, advanced once a frame by its owner. Each step hears its progress from 0
// to 1; a step without a callback is a pause.
#include <functional>
#include <vector>

namespace fw {

class HandHintSequence {
public:
    using Step = std::function<void(float progress01)>;

    // Seconds of the step, and what it does with its progress.
    void Add(float seconds, Step step);
    void Clear();

    // Starts from the first step.
    void Start();
    void Stop() { running = false; }
    bool IsRunning() const { return running; }
    // Advances by dt seconds; a long frame may finish several steps.
    void Advance(float dt);
    int CurrentStep() const { return current; }

private:
    struct Entry {
        float seconds;
        Step step;
    };
    std::vector<Entry> steps;
    bool running = false;
    int current = 0;
    float elapsed = 0.0f;
};

}  // namespace fw
