#pragma once
// Jumps to a track: stores the level before it as the last finished one, shows the lobby and
// loads the track.
#include "platform/console/console_command.h"

namespace fw {

class CheatGotoTrackCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_Cheats/GotoTrack";
    int TrackId = 1;
    CheatGotoTrackCommand();
    void Execute() override;
};

}  // namespace fw
