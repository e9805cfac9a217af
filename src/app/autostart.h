#pragma once
// Stands in for the lobby's play button (and stays for tests, bots and screenshots): once the
// level controller reports the track ready, hides the loading cover and starts the ride.
#include "platform/behaviour.h"

#include <cstdint>

namespace fw {

class ILevelController;

class Autostart : public engine::Behaviour {
public:
    void Update() override;
    bool started() const { return started_; }

private:
    void Begin();
    bool subscribed_ = false;
    bool started_ = false;
    // The track's rig resets itself in the first physics step after the load; the ride starts
    // once that step has run, or the reset would stop it again.
    bool ready_ = false;
    std::uint64_t readyAtStep_ = 0;
};

}  // namespace fw
