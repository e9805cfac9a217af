#pragma once
// Puts the game's debug tools into the console when the program starts (where the console is
// enabled): registers the commands and the panel's switches, and runs the command lines queued
// from the command line once the main scene is up and its first track is ready, so that the
// services and screens the commands reach exist. It also carries the main scene's Debugger.
#include "platform/behaviour.h"

namespace fw {

class DebugTools : public engine::Behaviour {
public:
    // The command line chose the advert outcome; the panel's stored one waits for another start.
    bool adsFromCommandLine = false;

    void Awake() override;
    void Update() override;

    // Whether the queued command lines have run.
    bool ranQueued() const { return ran_; }

private:
    bool waiting_ = false;
    bool ready_ = false;
    bool ran_ = false;
};

}  // namespace fw
