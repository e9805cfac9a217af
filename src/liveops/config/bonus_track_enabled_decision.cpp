/*
 * Executing this decision first turns bonus tracks on at the counter, then shows the view of the
 * bonus-track controller, reached through the game's menu. Awake looks up the game and the counter
 * beforehand.
 */
#include "liveops/config/bonus_track_enabled_decision.h"

#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_game.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw {

void BonusTrackEnabledDecision::Awake() {
    game = engine::FindObjectOfType<IGame>();
    bonusTrackCounter = engine::FindObjectOfType<IBonusTrackCounter>();
}

void BonusTrackEnabledDecision::Execute() {
    engine::Log::Dev("BonusTrackEnabledDecision");
    // The counter may be absent when Awake runs, so an empty reference is looked up again here.
    if (!bonusTrackCounter) bonusTrackCounter = engine::FindObjectOfType<IBonusTrackCounter>();
    if (auto* counter = bonusTrackCounter.Get())
        counter->SetBonusTrackEnabled(true);
    else
        engine::Log::Warning(
            "[BonusTrackEnabledDecision] no bonus-track counter in the loaded scenes");
    // Without a game, menu or controller, nothing is shown and nothing is logged.
    IMenu* menu = game ? game->GetMenu() : nullptr;
    if (auto* screen = menu ? menu->GetController<IBonusTrackController>() : nullptr)
        screen->ShowView();
}

}  // namespace fw
