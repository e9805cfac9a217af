/*
 * Unlocks the current bicycle through the catalogue found in the loaded scenes, then asks a lobby
 * that is already open to start play. With the IsUnlock switch off it does nothing.
 */
#include "debug/cheat_bicycle_unlock_command.h"

#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/screens/i_lobby_controller.h"
#include "debug/menu_access.h"
#include "platform/game_object.h"

namespace fw {

CheatBicycleUnlockCommand::CheatBicycleUnlockCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("IsUnlock", IsUnlock));
}

void CheatBicycleUnlockCommand::Execute() {
    if (!IsUnlock) return;
    auto* bicycles = engine::FindObjectOfType<IBicyclesDictionary>();
    if (!bicycles) {
        engine::Log::Error("[DebugConsole] {}: no bicycle catalogue loaded", kPath);
        return;
    }
    // Comes before TryPlay, so the unlock has been requested by the time the lobby tries to start.
    bicycles->UnlockCurrentBicycle();
    // Without a lobby there is no shown lobby to start from: nothing more to do.
    IMenu* menu = MenuAccess::Menu(kPath);
    // Asking ContainsController here lets a missing lobby end the command quietly, without the
    // error line MenuAccess::Screen would log.
    if (!menu || !menu->ContainsController<ILobbyController>()) return;
    auto* lobby = menu->GetController<ILobbyController>();
    if (lobby->IsActive()) lobby->TryPlay();
}

}  // namespace fw
