/*
 * Plays one emitter each time the track sphere reports entering a ramp, listening only while
 * enabled.
 */
#include "feedback/track/ramp_audio_controller.h"

#include "contracts/ride/i_track_sphere.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"

namespace fw {

void RampAudioController::OnEnable() {
    if (!source) source = GetComponent<audio::AudioSource>();
    if (auto* sphere = engine::FindObjectOfType<ITrackSphere>())
        subscriptions.Add(sphere->RampEnter(), this, &RampAudioController::TrackSphere_RampEnter);
}

void RampAudioController::OnDisable() {
    // OnEnable subscribes afresh, so a subscription left here would double the handler calls.
    subscriptions.Clear();
}

void RampAudioController::TrackSphere_RampEnter(void*) {
    if (auto* s = source.Get()) s->Play();
}

}  // namespace fw
