/*
 * Plays timed steps in a loop, carrying the time left over from a finished step into the next.
 */
#include "screens/lobby/hand_hint_sequence.h"

#include <algorithm>

namespace fw {

void HandHintSequence::Add(float seconds, Step step) {
    steps.push_back({std::max(seconds, 0.0f), std::move(step)});
}

void HandHintSequence::Clear() {
    steps.clear();
    running = false;
}

void HandHintSequence::Start() {
    running = !steps.empty();
    current = 0;
    elapsed = 0.0f;
    if (running && steps[0].step) steps[0].step(0.0f);
}

void HandHintSequence::Advance(float dt) {
    if (!running) return;
    elapsed += std::max(dt, 0.0f);
    // A sequence of zero-length steps would never let the frame go.
    for (std::size_t guard = 0; guard <= steps.size(); ++guard) {
        Entry& e = steps[static_cast<std::size_t>(current)];
        // A zero-length step always fails this test, so the division never sees zero.
        if (elapsed < e.seconds) {
            if (e.step) e.step(elapsed / e.seconds);
            return;
        }
        if (e.step) e.step(1.0f);
        // With steps of 1 s and 0.5 s, elapsed 1.2 leaves 0.2, so the second step hears 0.4.
        elapsed -= e.seconds;
        current = (current + 1) % static_cast<int>(steps.size());
    }
    elapsed = 0.0f;
}

}  // namespace fw
