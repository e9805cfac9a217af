#pragma once
// Puts the game's debug tools into the console when the program starts (where the console is
// enabled): registers the commands and the panel's switches, and runs the command lines queued
// from the command line once the main scene is up, its first track is ready and the lobby has
// opened, so that the services and screens the commands reach exist and a screen they open stays
// up. It also carries the main scene's Debugger.
#include "debug/start_screens_wait.h"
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
    StartScreensWait wait_;
    bool ran_ = false;
};

}  // namespace fw
