#pragma once
// Stands in for the lobby's play button (and stays for tests, bots and screenshots): once the
// level controller reports the track ready, hides the loading cover and starts the ride, at once
// or after the rider has waited a while at the start with the camera circling round. In the
// window, until the lobby is there, it waits for the player's press instead. After the ride the
// result screens lead on and every track they load starts the same way; without them a press
// rides again: the same track after a crash, the next one after a finish.
#include "platform/behaviour.h"
#include "platform/event.h"
#include "ride/input/input_handler_mobile.h"

#include <cstdint>
#include <vector>

namespace fw {

class Autostart : public engine::Behaviour {
public:
    // Seconds of game time between the cover going and the start of the ride.
    float startDelay = 0.0f;
    // Instead of a delay, the ride starts with the player's first press in the play area (the
    // press that starts it also pedals), and a press after the ride rides again.
    bool startOnTap = false;
    // The ride's end is handed over to the result screens, which load the next track; each
    // track they load starts the same way (a revive's rides on by itself).
    bool resultScreensLeadOn = false;
    // Presses this close to the top edge (pixels) belong to the buttons there, as for the ride's
    // input.
    static constexpr float kTopBand = InputHandlerMobile::TopDeadZone;
    // How long (s of game time) the crash or the finish is shown before a press rides again.
    static constexpr float kRideAgainDelay = 1.5f;

    void Update() override;
    void OnDestroy() override;
    bool started() const { return started_; }

private:
    enum class RideEnd { None, Finished, Crashed };

    static bool TappedInPlayArea();
    // Whether the win and fail screens are in the screen scenario.
    static bool ResultScreensThere();
    void WaitForReady();
    void ShowTrack();
    void Begin();
    void RideAgain();

    bool subscribed_ = false;
    bool shown_ = false;
    float shownAt_ = 0.0f;
    bool started_ = false;
    // The track's rig resets itself in the first physics step after the load; the ride starts
    // once that step has run, or the reset would stop it again.
    bool ready_ = false;
    std::uint64_t readyAtStep_ = 0;
    RideEnd ended_ = RideEnd::None;
    float endedAt_ = 0.0f;
    std::vector<engine::ScopedConnection> connections_;
};

}  // namespace fw
