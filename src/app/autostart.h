#pragma once
// Stands in for the lobby's play button (and stays for tests, bots and screenshots): once the
// level controller reports the track ready, hides the loading cover and starts the ride, at once
// or after the rider has waited a while at the start with the camera circling round.
#include "platform/behaviour.h"

#include <cstdint>

namespace fw {

class ILevelController;

class Autostart : public engine::Behaviour {
public:
    // Seconds of game time between the cover going and the start of the ride.
    float startDelay = 0.0f;
    // Instead of a delay, the ride starts with the player's first press in the play area (the
    // press that starts it also pedals).
    bool startOnTap = false;
    static constexpr float kTopBand = 250.0f;

    void Update() override;
    bool started() const { return started_; }

private:
    static bool TappedInPlayArea();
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
