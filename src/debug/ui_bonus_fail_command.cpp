/*
 * Resolves the bonus fail screen first, then either hides it or looks up a caption, chains the
 * values into the screen and shows it.
 */
#include "debug/ui_bonus_fail_command.h"

#include "contracts/game/text_id.h"
#include "contracts/screens/i_bonus_screens.h"
#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_game.h"
#include "debug/menu_access.h"
#include "platform/game_object.h"

namespace fw {

namespace {
constexpr int kShownFailReward = 200;  // coins
}  // namespace

UIBonusFailCommand::UIBonusFailCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Bool("isShow", isShow));
    AddField(console::ConsoleField::Int("distance", distance));
}

void UIBonusFailCommand::Execute() {
    auto* fail = MenuAccess::Screen<IBonusFailController>("BonusFailController", kPath);
    if (!fail) return;
    if (!isShow) {
        fail->Hide();
        return;
    }
    auto* game = engine::FindObjectOfType<IGame>();
    const ITextLoader* texts = game ? game->TextLoader() : nullptr;
    // Without a text loader the caption falls back to the enum entry's own name, so the screen can
    // still be opened.
    const std::string caption =
        texts ? texts->Get(TextId::BonusTrackHeader) : EnumName(TextId::BonusTrackHeader);
    // The values go in before Show. The bonus win command does the reverse, because showing that
    // screen fills it from its services.
    fail->SetTrack(caption).SetReward(kShownFailReward).SetDistance(distance).Show();
}

}  // namespace fw
