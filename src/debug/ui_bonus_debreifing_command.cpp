#include "debug/ui_bonus_debreifing_command.h"

#include "contracts/screens/i_bonus_screens.h"
#include "debug/menu_access.h"

namespace fw {

UIBonusDebreifingCommand::UIBonusDebreifingCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("isShow", isShow));
    AddField(console::ConsoleField::Int("distance", distance));
}

void UIBonusDebreifingCommand::Execute() {
    auto* win = MenuAccess::Screen<IBonusDebreifingController>("BonusDebreifingController", kPath);
    if (!win) return;
    if (!isShow) {
        win->Hide();
        return;
    }
    // The bonus win screen reads its track, reward and distance from its services; the screen
    // offers no setters for them, so it shows what the services hold.
    win->Show();
}

}  // namespace fw
