/*
 * Stops one audio source when either of two screen events arrives. OnEnable finds the source and
 * subscribes, OnDisable unsubscribes, and nothing here starts the sound again.
 */
#include "feedback/track/ambient_audio_controller.h"

#include "contracts/screens/i_ui_coordinator.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"

namespace fw {

void AmbientAudioController::OnEnable() {
    if (!source) source = GetComponent<audio::AudioSource>();
    if (auto* coordinator = engine::FindObjectOfType<IUICoordinator>()) {
        subscriptions.Add(coordinator->LoadedDebreifing(), this,
                          &AmbientAudioController::UICoordinator_Loaded);
        subscriptions.Add(coordinator->LoadedBonusDebreifing(), this,
                          &AmbientAudioController::UICoordinator_Loaded);
    }
}

void AmbientAudioController::OnDisable() {
    subscriptions.Clear();
}

void AmbientAudioController::UICoordinator_Loaded(void*) {
    // The reference is tested at each event because the source may be missing or gone by then.
    if (auto* s = source.Get()) s->Stop();
}

}  // namespace fw
