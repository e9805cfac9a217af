#pragma once
// The track's mixer: every sound placed in the track is routed through it, and its exposed
// volume parameter obeys the profile's sound switch (-80 dB off, +5 dB on) and the adverts (a
// full-screen advert mutes the track while it is up). A track whose sound is switched off stays
// silent when an advert closes.
#include "platform/audio/audio_mixer.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <memory>
#include <string>

namespace fw::audio {
class AudioSource;
}

namespace fw {

class IUserConfig;

class AudioManager : public engine::Behaviour {
public:
    // Decibels of the mixer's volume parameter when muted and when heard.
    static constexpr float kMutedDb = -80.0f;
    static constexpr float kHeardDb = 5.0f;

    // Scene data: the mixer and the name of its exposed volume parameter.
    std::shared_ptr<audio::AudioMixer> master;
    std::string audioMixerVolumeKey;

    bool IsMute() const { return isMute; }

    void OnEnable() override;
    void OnDisable() override;

    void Mute();
    // Does nothing while the sound is switched off.
    void UnMute();
    void OnAdOpen() { Mute(); }
    void OnAdClose() { UnMute(); }

    // Starts the emitter unless it is playing already (a looping sound goes on).
    static void Play(audio::AudioSource* source);

private:
    void Apply(bool soundIsActive);
    void UserConfig_ChangeSoundStatus(void* sender, const bool& isActive);
    void Overlay_AdOpen(void* sender);
    void Overlay_AdClose(void* sender);

    bool isMute = false;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
