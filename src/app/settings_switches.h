#pragma once
// Stands in for the settings panel's sound and vibration toggles on the command line (for tests
// and bots): once the profile and the global sound player of the main scene are there, sets each
// asked switch the way the in-game screen does when its toggle is pressed (the profile's switch,
// and for the sound the sound player's as well), so the choice is stored and outlives the run.
#include "platform/behaviour.h"

#include <optional>

namespace fw {

class SettingsSwitches : public engine::Behaviour {
public:
    std::optional<bool> sound;
    std::optional<bool> vibration;

    void Update() override;
    bool done() const { return done_; }

private:
    bool done_ = false;
};

}  // namespace fw
