#pragma once
// Starts the ride without anybody pressing play, for tests, bots and benchmarks (--autostart):
// once the level controller reports the track ready, hides the loading cover and starts the
// ride through the lobby's play action, at once or after the rider has waited a while at the
// start with the camera circling round. A player always starts from the lobby's play button.
#include "platform/behaviour.h"

#include <cstdint>

namespace fw {

class Autostart : public engine::Behaviour {
public:
    // Seconds of game time between the cover going and the start of the ride.
    float startDelay = 0.0f;

    void Update() override;
    bool started() const { return started_; }

private:
    void WaitForReady();
    void ShowTrack();
    void Begin();

    bool subscribed_ = false;
    bool shown_ = false;
    float shownAt_ = 0.0f;
    bool started_ = false;
    // The track's rig resets itself in the first physics step after the load; the ride starts
    // once that step has run, or the reset would stop it again.
    bool ready_ = false;
    std::uint64_t readyAtStep_ = 0;
};

}  // namespace fw
