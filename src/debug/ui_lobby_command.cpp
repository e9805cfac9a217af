/*
 * Switches the lobby through ShowView and HideView, whereas the track jump command calls Show. A
 * missing lobby ends the run after MenuAccess has logged it.
 */
#include "debug/ui_lobby_command.h"

#include "contracts/screens/i_lobby_controller.h"
#include "debug/menu_access.h"

namespace fw {

UILobbyCommand::UILobbyCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("isShow", isShow));
}

void UILobbyCommand::Execute() {
    auto* lobby = MenuAccess::Screen<ILobbyController>("LobbyController", kPath);
    if (!lobby) return;
    if (isShow)
        lobby->ShowView();
    else
        lobby->HideView();
}

}  // namespace fw
