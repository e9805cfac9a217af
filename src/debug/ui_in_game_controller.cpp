/*
 * Ties three value fields and six actions to the in-game screen. Each action looks the screen up
 * again through one helper, so it holds no pointer between uses, and when the screen is missing it
 * does nothing beyond the error line from MenuAccess.
 */
#include "debug/ui_in_game_controller.h"

#include "contracts/screens/i_in_game_controller.h"
#include "debug/menu_access.h"

namespace fw {

namespace {
IInGameController* InGame() {
    return MenuAccess::Screen<IInGameController>("InGameController", UIInGameController::kPath);
}
}  // namespace

UIInGameController::UIInGameController() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Float("currentDistance", currentDistance));
    AddField(console::ConsoleField::Float("totalDistance", totalDistance));
    AddField(console::ConsoleField::Int("bonusReward", bonusReward));
    // Sets the amount before showing it. Actions that read a field capture this and so use the
    // value held when they are triggered, which means the command object must outlive them.
    AddAction("ShowBonusReward", [this] {
        if (auto* s = InGame()) s->SetBonusReward(bonusReward).ShowBonusReward(true);
    });
    AddAction("HideBonusReward", [] {
        if (auto* s = InGame()) s->ShowBonusReward(false);
    });
    AddAction("ShowDistance", [] {
        if (auto* s = InGame()) s->ShowDistance(true);
    });
    AddAction("HideDistance", [] {
        if (auto* s = InGame()) s->ShowDistance(false);
    });
    // Passes on the value without calling ShowDistance, which has its own two actions above.
    AddAction("SetCurrentDistance", [this] {
        if (auto* s = InGame()) s->SetDistance(currentDistance);
    });
    AddAction("SetTotalDistance", [this] {
        if (auto* s = InGame()) s->SetTotalDistance(totalDistance);
    });
}

void UIInGameController::Execute() {
    // The command is a holder of values for its actions.
}

}  // namespace fw
