/*
 * Writes one of two decibel levels to a mixer parameter, driven by the profile's sound switch and
 * the overlay's advert events. isMute holds the switch's state only: an advert mutes without
 * changing it, which is how UnMute knows whether sound may return. The events are followed between
 * OnEnable and OnDisable.
 */
#include "feedback/track/audio_manager.h"

#include "contracts/shell/i_user_config.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/sdk/publisher_sdk.h"

namespace fw {

void AudioManager::OnEnable() {
    if (auto* profile = engine::FindObjectOfType<IUserConfig>()) {
        // The present state is applied directly; the subscription then brings later changes.
        Apply(profile->SoundIsActive());
        subscriptions.Add(profile->ChangeSoundStatus(), this,
                          &AudioManager::UserConfig_ChangeSoundStatus);
    }
    auto& overlay = sdk::PublisherSdk::Get().Overlay();
    subscriptions.Add(overlay.AdOpen(), this, &AudioManager::Overlay_AdOpen);
    subscriptions.Add(overlay.AdClose(), this, &AudioManager::Overlay_AdClose);
}

void AudioManager::OnDisable() {
    subscriptions.Clear();
}

void AudioManager::Apply(bool soundIsActive) {
    // This must come before the UnMute call, which returns early while isMute is still true.
    isMute = !soundIsActive;
    if (isMute) {
        Mute();
    } else {
        UnMute();
    }
}

void AudioManager::Mute() {
    if (master) master->SetFloat(audioMixerVolumeKey, kMutedDb);
}

void AudioManager::UnMute() {
    if (isMute) return;
    if (master) master->SetFloat(audioMixerVolumeKey, kHeardDb);
}

void AudioManager::Play(audio::AudioSource* source) {
    if (source && !source->isPlaying()) source->Play();
}

void AudioManager::UserConfig_ChangeSoundStatus(void*, const bool& isActive) {
    Apply(isActive);
}

void AudioManager::Overlay_AdOpen(void*) {
    OnAdOpen();
}

void AudioManager::Overlay_AdClose(void*) {
    OnAdClose();
}

}  // namespace fw
