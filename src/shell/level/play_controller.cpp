#include "shell/level/play_controller.h"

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
    if (!lc) return LevelArgs(0, 0, false);
    return LevelArgs(lc->CurrentLevelId(), lc->BonusTrackId(), lc->IsBonusTrack());
}

bool PlayController::TryPlay() {
    // Without a bicycle catalogue in the game yet, every bicycle may be ridden.
    startPlaying.Invoke(this, CurrentArgs());
    return true;
}

void PlayController::Play() {
    startPlaying.Invoke(this, CurrentArgs());
}

}  // namespace fw
