/*
 * Turns a level number into stored progress and a track load. The number is checked first, then
 * the level before it is saved as finished, the lobby is shown if there is one, and the load is
 * requested last.
 */
#include "debug/cheat_goto_track_command.h"

#include "contracts/screens/i_lobby_controller.h"
#include "debug/menu_access.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/profile/user_config.h"
#include "shell/scenes/async_scenes_manager.h"

namespace fw {

CheatGotoTrackCommand::CheatGotoTrackCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Int("TrackId", TrackId));
}

void CheatGotoTrackCommand::Execute() {
    // Level numbers start at 1; a smaller one would store a negative progress.
    if (TrackId < 1) {
        engine::Log::Error("[DebugConsole] {}: TrackId {} is no level (levels start at 1)", kPath,
                           TrackId);
        return;
    }
    // TrackId 5 stores 4 as the last finished level; TrackId 1 stores 0, no level finished.
    const int finished = TrackId - 1;
    engine::PlayerPrefs::SetInt(UserConfig::keyFinishedLevelId, finished);
    engine::Log::Dev("Setup finishedLevelId: {0}, and open next track.", finished);
    // A missing lobby only logs an error; the track load below goes ahead regardless.
    if (auto* lobby = MenuAccess::Screen<ILobbyController>("LobbyController", kPath)) lobby->Show();
    AsyncScenesManager::LoadCheatsTrack(TrackId);
}

}  // namespace fw
