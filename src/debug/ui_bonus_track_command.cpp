#include "debug/ui_bonus_track_command.h"

#include "contracts/screens/i_bonus_track_controller.h"
#include "debug/menu_access.h"

namespace fw {

UIBonusTrackCommand::UIBonusTrackCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("isShow", isShow));
}

void UIBonusTrackCommand::Execute() {
    auto* progress = MenuAccess::Screen<IBonusTrackController>("BonusTrackController", kPath);
    if (!progress) return;
    // The screen itself, not the test's decision that may skip it.
    if (isShow)
        progress->ShowView();
    else
        progress->Hide();
}

}  // namespace fw
