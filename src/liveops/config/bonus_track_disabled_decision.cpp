/*
 * Executing this decision first turns bonus tracks off at the counter, then has the bonus-track
 * controller, reached through the game's menu, request the next level. Awake looks up the game and
 * the counter beforehand.
 */
#include "liveops/config/bonus_track_disabled_decision.h"

#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_game.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw {

void BonusTrackDisabledDecision::Awake() {
    game = engine::FindObjectOfType<IGame>();
    bonusTrackCounter = engine::FindObjectOfType<IBonusTrackCounter>();
}

void BonusTrackDisabledDecision::Execute() {
    engine::Log::Dev("BonusTrackDisabledDecision");
    // The counter may be absent when Awake runs, so an empty reference is looked up again here.
    if (!bonusTrackCounter) bonusTrackCounter = engine::FindObjectOfType<IBonusTrackCounter>();
    if (auto* counter = bonusTrackCounter.Get())
        counter->SetBonusTrackEnabled(false);
    else
        engine::Log::Warning(
            "[BonusTrackDisabledDecision] no bonus-track counter in the loaded scenes");
    // Without a game, menu or controller, the screen step is skipped silently.
    IMenu* menu = game ? game->GetMenu() : nullptr;
    if (auto* screen = menu ? menu->GetController<IBonusTrackController>() : nullptr)
        screen->RequestNextLevel();
}

}  // namespace fw
