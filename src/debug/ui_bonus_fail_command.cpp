#include "debug/ui_bonus_fail_command.h"

#include "contracts/screens/i_bonus_screens.h"
#include "debug/menu_access.h"

namespace fw {

namespace {
constexpr int kShownBonusTrack = 1;
constexpr int kShownReward = 200;  // coins
}  // namespace

UIBonusFailCommand::UIBonusFailCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("isShow", isShow));
    AddField(console::ConsoleField::Int("distance", distance));
}

void UIBonusFailCommand::Execute() {
    auto* fail = MenuAccess::Screen<IBonusFailController>("BonusFailController", kPath);
    if (!fail) return;
    if (isShow)
        fail->SetTrack(kShownBonusTrack).SetReward(kShownReward).SetDistance(distance).Show();
    else
        fail->Hide();
}

}  // namespace fw
