/*
 * Raises one static flag when executed, so the choice is not tied to any one audio controller
 * object.
 */
#include "liveops/config/default_enemy_sound_disabled_decision.h"

#include "contracts/feedback/i_enemy_audio_controller.h"

namespace fw {

void DefaultEnemySoundDisabledDecision::Execute() {
    IEnemyAudioController::UseDefaultSound = true;
}

}  // namespace fw
