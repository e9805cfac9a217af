/*
 * Drives the win screen from the console's fields, whose values reach the screen when the command
 * runs, and adds a separate action for the transition cover.
 */
#include "debug/ui_debreifing_command.h"

#include "contracts/screens/i_debreifing_controller.h"
#include "debug/menu_access.h"
#include "screens/framework/transition_controller.h"

namespace fw {

UIDebreifingCommand::UIDebreifingCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("isShow", isShow));
    AddField(console::ConsoleField::Int("place", place));
    AddField(console::ConsoleField::Int("knocks", knocks));
    AddField(console::ConsoleField::Int("track", track));
    // Independent of Execute and isShow: it shows the cover and has no counterpart that hides it.
    // The lambda needs no capture because kPath is a static constant.
    AddAction("ShowTransition", [] {
        if (auto* cover = MenuAccess::Screen<TransitionController>("TransitionController", kPath))
            cover->Show();
    });
}

void UIDebreifingCommand::Execute() {
    auto* win = MenuAccess::Screen<IDebreifingController>("DebreifingController", kPath);
    if (!win) return;
    // Place, knocks and track are passed on as entered, and all are set before Show.
    if (isShow)
        win->SetPlace(place).SetKnocks(knocks).SetTrack(track).Show();
    else
        win->Hide();
}

}  // namespace fw
