/*
 * Turns a source's settings into voices of the audio module: one for Play and a list for
 * overlapping one-shots. Level combines volume, mute, group and placement into a VoiceLevel, which
 * is passed when a voice starts and again through ApplyLevels when a setting changes or, for
 * placed sounds, each LateUpdate. Ids of finished voices may linger here, because the module
 * ignores ids it no longer holds. Disabling, destroying and Stop all end in StopVoices.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_module.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fw::audio {

using engine::Log;

namespace {

// Warnings name the object the source sits on.
std::string Label(const AudioSource& s) {
    return s.gameObject() ? s.gameObject()->name() : s.name();
}

}  // namespace

AudioSource::~AudioSource() {
    StopVoices();
}

void AudioSource::SetVolume(float value) {
    if (std::isnan(value)) {
        Log::Warning("AudioSource '{}': volume is not a number; kept at {}", Label(*this), volume_);
        return;
    }
    volume_ = std::clamp(value, 0.0f, 1.0f);
    ApplyLevels();
}

void AudioSource::SetPitch(float value) {
    if (std::isnan(value)) {
        Log::Warning("AudioSource '{}': pitch is not a number; kept at {}", Label(*this), pitch_);
        return;
    }
    pitch_ = std::clamp(value, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
    if (AudioModule* m = AudioModule::Existing()) {
        m->SetPitch(voice_, pitch_);
        // One-shots share the source's pitch, so they change speed along with the main clip.
        for (const OneShot& s : oneShots_) m->SetPitch(s.voice, pitch_);
    }
}

void AudioSource::SetSpatialBlend(float value) {
    if (std::isnan(value)) return;
    spatialBlend_ = std::clamp(value, 0.0f, 1.0f);
    ApplyLevels();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    if (std::isnan(minDistance) || std::isnan(maxDistance)) return;
    // The floors keep min above 0 and max above min: (5, 2) becomes 5 and 5.01. Placement divides
    // by a tenth of max, which therefore cannot be 0.
    minDistance_ = std::max(minDistance, 0.01f);
    maxDistance_ = std::max(maxDistance, minDistance_ + 0.01f);
    ApplyLevels();
}

void AudioSource::Placement(engine::Vector3 source, float blend, float minDistance,
                            float maxDistance, float& attenuation, float& pan) {
    attenuation = 1.0f;
    pan = 0.0f;
    engine::Vector3 ears, right;
    // Without a blend or a listener the outputs keep their plain 2D values, full level and
    // centred.
    if (blend <= 0.0f || !AudioListener::Pose(ears, right)) return;
    engine::Vector3 offset = source - ears;
    float d = glm::length(offset);
    float rolloff = d <= minDistance ? 1.0f : minDistance / d;
    // With min 2, max 20 and distance 19, the rolloff 2/19 = 0.105 is halved by the fade from 18
    // to 20, giving 0.053. A blend of 0.5 then yields an attenuation of about 0.53.
    const float fadeFrom = 0.9f * maxDistance;
    if (d >= maxDistance)
        rolloff = 0.0f;
    else if (d > fadeFrom)
        rolloff *= (maxDistance - d) / (maxDistance - fadeFrom);
    attenuation = 1.0f + (rolloff - 1.0f) * blend;
    // At the listener's own position there is no direction, and dividing by a zero distance would
    // give NaN. Otherwise the pan is the share of the direction lying along the right ear.
    if (d > 1e-3f) pan = std::clamp(glm::dot(offset / d, right), -1.0f, 1.0f) * blend;
}

VoiceLevel AudioSource::Level(float scale) const {
    // A scale above 1 can lift a quiet source but not beyond full level: 0.5 x 3 is held at 1.
    VoiceLevel level{std::min(volume_ * scale, 1.0f), mute_, group_};
    if (spatialBlend_ > 0.0f && transform())
        Placement(transform()->position(), spatialBlend_, minDistance_, maxDistance_,
                  level.attenuation, level.pan);
    return level;
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    ApplyLevels();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    ApplyLevels();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource '{}': cannot play a disabled audio source", Label(*this));
        return;
    }
    AudioModule* m = AudioModule::Current();
    if (!m) return;
    // The old voice is stopped and forgotten before the clip is checked, so Play after the clip
    // was cleared silences the source.
    m->Stop(voice_);
    voice_ = kNoVoice;
    if (!clip_) {
        Log::Dev("AudioSource '{}': Play without a clip", Label(*this));
        return;
    }
    voice_ = m->Start(clip_, Level(1.0f), pitch_, loop_);
}

void AudioSource::Stop() {
    StopVoices();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource '{}': PlayOneShot without a clip", Label(*this));
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource '{}': cannot play a disabled audio source", Label(*this));
        return;
    }
    AudioModule* m = AudioModule::Current();
    if (!m) return;
    // Finished one-shots are pruned here, before a new one is added, so repeated calls don't grow
    // the list without end.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !m->IsPlaying(s.voice); });
    float scale = std::max(volumeScale, 0.0f);
    VoiceId id = m->Start(std::move(clip), Level(scale), pitch_, false);
    // The scale is kept with the id so that ApplyLevels can rebuild this voice's level when the
    // source's volume changes.
    if (id != kNoVoice) oneShots_.push_back({id, scale});
}

// A muted or otherwise unheard clip still counts as playing, as the module tracks it in time.
bool AudioSource::isPlaying() const {
    AudioModule* m = AudioModule::Existing();
    return m && m->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::LateUpdate() {
    // Plain 2D sources skip this, since moving does not change their level.
    if (spatialBlend_ > 0.0f && (voice_ != kNoVoice || !oneShots_.empty())) ApplyLevels();
}

void AudioSource::OnDisable() {
    StopVoices();
}

void AudioSource::OnDestroy() {
    StopVoices();
}

void AudioSource::ApplyLevels() {
    AudioModule* m = AudioModule::Existing();
    if (!m) return;
    m->SetLevel(voice_, Level(1.0f));
    for (const OneShot& s : oneShots_) m->SetLevel(s.voice, Level(s.scale));
}

void AudioSource::StopVoices() {
    // Makes repeated calls harmless, as when disabling is followed by destruction and the
    // destructor.
    if (voice_ == kNoVoice && oneShots_.empty()) return;
    if (AudioModule* m = AudioModule::Existing()) {
        m->Stop(voice_);
        for (const OneShot& s : oneShots_) m->Stop(s.voice);
    }
    // Ids are cleared even when no module exists any more.
    voice_ = kNoVoice;
    oneShots_.clear();
}

}  // namespace fw::audio
