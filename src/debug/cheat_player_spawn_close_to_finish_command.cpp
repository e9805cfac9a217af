/*
 * Raises a static flag on PlayerSystem when the switch is on. Running it with the switch off
 * leaves the flag as it was.
 */
#include "debug/cheat_player_spawn_close_to_finish_command.h"

#include "race/recovery/player_system.h"

namespace fw {

CheatPlayerSpawnCloseToFinishCommand::CheatPlayerSpawnCloseToFinishCommand()
    : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("IsDebugSpawn", IsDebugSpawn));
}

void CheatPlayerSpawnCloseToFinishCommand::Execute() {
    if (IsDebugSpawn) PlayerSystem::IsDebugFastPosition = true;
}

}  // namespace fw
