/*
 * Maps the module's own voice ids to voices that either sound on the device or only advance by the
 * clock. Start picks the state from GainOf; Apply later moves a virtual voice to the device once
 * its gain rises above 0, and never moves one back. Sources change a voice through SetLevel and
 * SetPitch, while listener and mixer changes arrive through OnLevelsChanged and reach every voice.
 * Update drops finished voices, after which their ids are simply not found.
 */
#include "platform/audio/audio_module.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/headless_audio.h"
#include "platform/log.h"

#include <algorithm>

namespace fw::audio {
namespace {

AudioModule::DeviceFactory& Factory() {
    static AudioModule::DeviceFactory factory;
    return factory;
}

}  // namespace

AudioModule::AudioModule(engine::Application& app) : app_(app) {
    AudioClip::RegisterResourceLoader();
    if (!app.face().headless() && Factory()) {
        device_ = Factory()();
        if (!device_)
            engine::Log::Warning("Audio: the sound device could not be opened; playing silently");
    }
    // From here on device_ is never null, which the other methods rely on.
    if (!device_) device_ = std::make_unique<HeadlessAudio>();
}

AudioModule::~AudioModule() {
    device_->StopAll();
}

AudioModule* AudioModule::Current() {
    auto* app = engine::Application::TryCurrent();
    return app ? &app->Module<AudioModule>() : nullptr;
}

AudioModule* AudioModule::Existing() {
    auto* app = engine::Application::TryCurrent();
    return app ? app->FindModule<AudioModule>() : nullptr;
}

void AudioModule::SetDeviceFactory(DeviceFactory factory) {
    Factory() = std::move(factory);
}

void AudioModule::OnLevelsChanged() {
    // Uses Existing so that setting a volume does not create the module; voices started later read
    // the current levels anyway.
    if (AudioModule* m = Existing()) m->RefreshLevels();
}

HeadlessAudio* AudioModule::headless() {
    return dynamic_cast<HeadlessAudio*>(device_.get());
}

// Volume 0.5, listener 0.8 and attenuation 0.5 give 0.2, and a group at -20 dB brings that to
// 0.02. The product is not clamped, so a group above 0 dB can lift it past 1.
float AudioModule::GainOf(const VoiceLevel& level) {
    if (level.mute || AudioListener::pause()) return 0.0f;
    float gain = std::clamp(level.volume, 0.0f, 1.0f) * AudioListener::volume() *
                 std::clamp(level.attenuation, 0.0f, 1.0f);
    if (level.group) gain *= level.group->gain();
    return gain;
}

// Brings the device's clock up to the application's unscaled time, so that what is asked of the
// device next is answered for now and not for the last frame.
void AudioModule::Sync() {
    device_->Update(app_.clock().unscaledTime);
}

// Time played up to settledAt plus the time since then at the current pitch: 2 s settled and 3 s
// at pitch 1.5 give 6.5 s. It is not wrapped for loops; Apply does that.
double AudioModule::VirtualPosition(const Voice& v) const {
    return v.played + (app_.clock().unscaledTime - v.settledAt) * v.pitch;
}

bool AudioModule::VirtualEnded(const Voice& v) const {
    return !v.loop && VirtualPosition(v) >= v.clip->length();
}

VoiceId AudioModule::Start(std::shared_ptr<const AudioClip> clip, const VoiceLevel& level,
                           float pitch, bool loop) {
    if (!clip || clip->samples() == 0) return kNoVoice;
    Sync();
    pitch = std::clamp(pitch, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
    Voice v{std::move(clip), level, pitch, loop, kNoVoice, 0.0, app_.clock().unscaledTime};
    const float gain = GainOf(level);
    if (gain > 0.0f) {
        v.device = device_->Play({v.clip, level.volume, gain, pitch, loop, level.pan, 0.0});
        // A voice the device refuses is not kept. Storing it with no device id would make it look
        // virtual.
        if (v.device == kNoVoice) return kNoVoice;
    }
    VoiceId id = nextId_++;
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioModule::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Sync();
    if (it->second.device != kNoVoice) device_->Stop(it->second.device);
    voices_.erase(it);
}

bool AudioModule::IsPlaying(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    Sync();
    const Voice& v = it->second;
    return v.device != kNoVoice ? device_->IsPlaying(v.device) : !VirtualEnded(v);
}

// A heard voice follows its level; a virtual one goes to the device, at the place it has
// reached, as soon as it would be heard.
void AudioModule::Apply(Voice& v) {
    const float gain = GainOf(v.level);
    // A voice already on the device stays there at gain 0, so its position remains the device's to
    // track.
    if (v.device != kNoVoice) {
        device_->SetVolume(v.device, v.level.volume, gain);
        device_->SetPan(v.device, v.level.pan);
        return;
    }
    // A virtual one-time voice that has run out must not start late; Update removes it.
    if (gain <= 0.0f || VirtualEnded(v)) return;
    double offset = VirtualPosition(v);
    const double length = v.clip->length();
    // A looping 3 s clip that has been virtual for 7.5 s at pitch 1 enters at 1.5 s.
    if (v.loop && length > 0.0) offset = std::fmod(offset, length);
    // If the device refuses, the id stays kNoVoice and the voice remains virtual, so the next
    // Apply tries again.
    v.device = device_->Play({v.clip, v.level.volume, gain, v.pitch, v.loop, v.level.pan, offset});
}

void AudioModule::SetLevel(VoiceId voice, const VoiceLevel& level) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.level = level;
    Apply(it->second);
}

void AudioModule::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Sync();
    Voice& v = it->second;
    pitch = std::clamp(pitch, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
    if (v.device != kNoVoice) {
        device_->SetPitch(v.device, pitch);
    } else {
        // Settles the time played at the old pitch before the new one is stored. After 4 s at
        // pitch 1, a change to 2 gives 6 s one second later; unsettled, it would read 5 x 2 = 10.
        v.played = VirtualPosition(v);
        v.settledAt = app_.clock().unscaledTime;
    }
    v.pitch = pitch;
}

void AudioModule::StopAll() {
    Sync();
    device_->StopAll();
    voices_.clear();
}

int AudioModule::VirtualCount() const {
    return static_cast<int>(
        std::ranges::count_if(voices_, [](const auto& e) { return e.second.device == kNoVoice; }));
}

void AudioModule::RefreshLevels() {
    Sync();
    for (auto& [id, v] : voices_) Apply(v);
}

void AudioModule::Update() {
    Sync();
    // Device voices end when the device says so, virtual ones when their computed position reaches
    // the clip length.
    std::erase_if(voices_, [&](const auto& e) {
        const Voice& v = e.second;
        return v.device != kNoVoice ? !device_->IsPlaying(v.device) : VirtualEnded(v);
    });
}

}  // namespace fw::audio
