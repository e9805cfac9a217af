#pragma once
// Stands in for the lobby's play button (and stays for tests, bots and screenshots): once the
// level controller reports the track ready, hides the loading cover and starts the ride.
#include "platform/behaviour.h"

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
};

}  // namespace fw
