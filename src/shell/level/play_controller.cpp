/*
 * Announces the start of a ride with level details read from the level controller at that moment.
 * TryPlay asks the bicycle catalogue first and may refuse, while Play goes straight to the event.
 */
#include "shell/level/play_controller.h"

#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/shell/i_level_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw {

void PlayController::Awake() {
    levelController = engine::FindObjectOfType<ILevelController>();
    if (!levelController)
        engine::Log::Warning("[PlayController] no level controller in the loaded scenes");
}

LevelArgs PlayController::CurrentArgs() const {
    const auto* lc = levelController.Get();
    // Without a level controller the event is still raised, with both ids 0 and the bonus flag
    // false.
    if (!lc) return LevelArgs(0, 0, false);
    return LevelArgs(lc->CurrentLevelId(), lc->BonusTrackId(), lc->IsBonusTrack());
}

bool PlayController::TryPlay() {
    // The catalogue wakes after the play controller in the main scene, so it is found here.
    if (!bicyclesDictionary) bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    // Only a catalogue that is found and says no blocks the start; a missing one lets it through.
    if (const auto* d = bicyclesDictionary.Get(); d && !d->IsCurrentBicycleCanPlay()) return false;
    startPlaying.Invoke(this, CurrentArgs());
    return true;
}

void PlayController::Play() {
    startPlaying.Invoke(this, CurrentArgs());
}

}  // namespace fw
