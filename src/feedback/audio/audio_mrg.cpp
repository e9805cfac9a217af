/*
 * Turns a sound's resource name into a clip, hands it to the pool, and keeps the listener's master
 * volume in step with the sound switch. Awake has to run first, because it makes the pool and
 * reads both switches, which Start then applies. Playing goes through the pool, while the stop and
 * mute calls walk the scene's audio sources and so also reach sources the pool did not make.
 */
#include "feedback/audio/audio_mrg.h"

#include "feedback/audio/audio_clip_path.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sdk/tool_manager.h"

namespace fw {

void AudioMrg::Awake() {
    current = this;
    IAudioMrg::Instance() = this;
    pool = std::make_unique<AudioSourcePool>(transform());
    isSoundActive = engine::PlayerPrefs::GetInt(keyIsSoundActive, 1) == 1;
    isVibrateActive = engine::PlayerPrefs::GetInt(keyIsVibrateActive, 1) == 1;
}

void AudioMrg::Start() {
    ApplyListenerVolume();
    if (playBgmOnStart) PlayBgm();
}

// Each pointer is cleared only while it still names this object, so a newer player that registered
// in its own Awake stays registered when the old one is destroyed late.
void AudioMrg::OnDestroy() {
    if (current == this) current = nullptr;
    if (IAudioMrg::Instance() == this) IAudioMrg::Instance() = nullptr;
}

void AudioMrg::ApplyListenerVolume() {
    audio::AudioListener::SetVolume(isSoundActive ? 1.0f : 0.0f);
}

void AudioMrg::PlaySound(const std::string& name, bool loop) {
    auto clip = audio::AudioClip::Load(name);
    if (!clip) {
        engine::Log::Warning("[AudioMrg] no sound clip named \"{}\"", name);
    } else if (pool) {
        pool->Play(std::move(clip), loop);
    }
    ApplyListenerVolume();
}

void AudioMrg::StopSound(const std::string& name) {
    for (audio::AudioSource* s : engine::FindObjectsOfType<audio::AudioSource>())
        if (s->clip() && s->clip()->name() == name && s->isPlaying()) s->Stop();
}

bool AudioMrg::IsPlaying(const std::string& name) const {
    if (!pool) return false;
    auto clip = audio::AudioClip::Load(name);
    return clip && pool->IsPlaying(clip);
}

void AudioMrg::PlayBgm() {
    if (!IsPlaying(AudioClipPath::bgm)) PlaySound(AudioClipPath::bgm, true);
}

// Sets the flag on the sources that exist now. It is separate from the listener volume and the
// saved switch, so ToggleSound does not undo it.
void AudioMrg::MuteSound() {
    for (audio::AudioSource* s : engine::FindObjectsOfType<audio::AudioSource>())
        if (!s->mute()) s->SetMute(true);
}

void AudioMrg::UnMuteSound() {
    for (audio::AudioSource* s : engine::FindObjectsOfType<audio::AudioSource>())
        if (s->mute()) s->SetMute(false);
}

void AudioMrg::StopAllSound() {
    for (audio::AudioSource* s : engine::FindObjectsOfType<audio::AudioSource>()) s->Stop();
}

void AudioMrg::PhoneShock() {
    if (isVibrateActive) sdk::ToolManager::ShockPhone();
}

// Takes effect at once and is stored as 1 or 0, the form Awake compares with 1.
void AudioMrg::ToggleSound(bool on) {
    isSoundActive = on;
    ApplyListenerVolume();
    engine::PlayerPrefs::SetInt(keyIsSoundActive, on ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void AudioMrg::ToggleVibrate(bool on) {
    isVibrateActive = on;
    engine::PlayerPrefs::SetInt(keyIsVibrateActive, on ? 1 : 0);
    engine::PlayerPrefs::Save();
}

}  // namespace fw
