/*
 * Plays the finish emitter when the screens' coordinator reports a loaded ordinary or bonus win
 * screen, listening only while enabled.
 */
#include "feedback/track/finish_audio_controller.h"

#include "contracts/screens/i_ui_coordinator.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"

namespace fw {

void FinishAudioController::OnEnable() {
    if (!source) source = GetComponent<audio::AudioSource>();
    if (auto* coordinator = engine::FindObjectOfType<IUICoordinator>()) {
        subscriptions.Add(coordinator->LoadedDebreifing(), this,
                          &FinishAudioController::UICoordinator_Loaded);
        subscriptions.Add(coordinator->LoadedBonusDebreifing(), this,
                          &FinishAudioController::UICoordinator_Loaded);
    }
}

void FinishAudioController::OnDisable() {
    // Both subscriptions go here because OnEnable adds them again; kept ones would make the sound
    // start twice for one screen.
    subscriptions.Clear();
}

void FinishAudioController::UICoordinator_Loaded(void*) {
    if (auto* s = source.Get()) s->Play();
}

}  // namespace fw
