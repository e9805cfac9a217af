/*
 * Looks up the fail screen at each run, then either sets the track and shows it or hides it,
 * depending on isShow. MenuAccess has already logged a missing screen, so the command just
 * returns.
 */
#include "debug/ui_fail_command.h"

#include "contracts/screens/i_fail_controller.h"
#include "debug/menu_access.h"

namespace fw {

UIFailCommand::UIFailCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("isShow", isShow));
    AddField(console::ConsoleField::Int("track", track));
}

void UIFailCommand::Execute() {
    auto* fail = MenuAccess::Screen<IFailController>("FailController", kPath);
    if (!fail) return;
    if (isShow)
        fail->SetTrack(track).Show();
    else
        fail->Hide();
}

}  // namespace fw
