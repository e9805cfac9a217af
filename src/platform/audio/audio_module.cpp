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
    if (AudioModule* m = Existing()) m->RefreshLevels();
}

HeadlessAudio* AudioModule::headless() {
    return dynamic_cast<HeadlessAudio*>(device_.get());
}

float AudioModule::GainOf(const VoiceLevel& level) {
    if (level.mute) return 0.0f;
    float gain = std::clamp(level.volume, 0.0f, 1.0f) * AudioListener::volume();
    if (level.group) gain *= level.group->gain();
    return gain;
}

void AudioModule::Sync() {
    device_->Update(app_.clock().unscaledTime);
}

VoiceId AudioModule::Start(std::shared_ptr<const AudioClip> clip, const VoiceLevel& level,
                           float pitch, bool loop) {
    if (!clip) return kNoVoice;
    Sync();
    PlayRequest request{std::move(clip), level.volume, GainOf(level), pitch, loop};
    VoiceId id = device_->Play(request);
    if (id != kNoVoice) voices_[id] = level;
    return id;
}

void AudioModule::Stop(VoiceId voice) {
    if (voice == kNoVoice) return;
    Sync();
    device_->Stop(voice);
    voices_.erase(voice);
}

bool AudioModule::IsPlaying(VoiceId voice) {
    if (voice == kNoVoice) return false;
    Sync();
    return device_->IsPlaying(voice);
}

void AudioModule::SetLevel(VoiceId voice, const VoiceLevel& level) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second = level;
    device_->SetVolume(voice, level.volume, GainOf(level));
}

void AudioModule::SetPitch(VoiceId voice, float pitch) {
    if (!voices_.contains(voice)) return;
    Sync();
    device_->SetPitch(voice, pitch);
}

void AudioModule::StopAll() {
    Sync();
    device_->StopAll();
    voices_.clear();
}

void AudioModule::RefreshLevels() {
    for (const auto& [id, level] : voices_) device_->SetVolume(id, level.volume, GainOf(level));
}

void AudioModule::Update() {
    Sync();
    std::erase_if(voices_, [&](const auto& e) { return !device_->IsPlaying(e.first); });
}

}  // namespace fw::audio
