#include "debug/ui_bonus_debreifing_command.h"

#include "contracts/screens/i_bonus_screens.h"
#include "debug/menu_access.h"

namespace fw {

namespace {
constexpr int kShownBonusTrack = 1;
constexpr int kShownWinReward = 200;  // coins
}  // namespace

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
    // Showing fills the screen from its services, so the tester's values go on after it.
    win->Show();
    win->SetTrack(kShownBonusTrack).SetReward(kShownWinReward).SetDistance(distance);
}

}  // namespace fw
