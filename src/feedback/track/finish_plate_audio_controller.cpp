/*
 * Plays one emitter each time the finish coins system reports a claimed plate, listening only
 * while enabled.
 */
#include "feedback/track/finish_plate_audio_controller.h"

#include "contracts/finish/i_finish_coins_system.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"

namespace fw {

void FinishPlateAudioController::OnEnable() {
    if (!source) source = GetComponent<audio::AudioSource>();
    if (auto* finish = engine::FindObjectOfType<IFinishCoinsSystem>())
        subscriptions.Add(finish->ClaimPlate(), this,
                          &FinishPlateAudioController::FinishCoinsSystem_ClaimPlate);
}

void FinishPlateAudioController::OnDisable() {
    subscriptions.Clear();
}

void FinishPlateAudioController::FinishCoinsSystem_ClaimPlate(void*, const FinishCoinsClaimArgs&) {
    // The claim's details are not read, so the same sound answers a plate of any value.
    if (auto* s = source.Get()) s->Play();
}

}  // namespace fw
