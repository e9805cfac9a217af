/*
 * Lowers one static flag when executed, so the choice is not tied to any one audio controller
 * object.
 */
#include "liveops/config/default_enemy_sound_enabled_decision.h"

#include "contracts/feedback/i_enemy_audio_controller.h"

namespace fw {

void DefaultEnemySoundEnabledDecision::Execute() {
    IEnemyAudioController::UseDefaultSound = false;
}

}  // namespace fw
