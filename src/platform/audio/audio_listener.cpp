#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_module.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace fw::audio {
namespace {

float g_volume = 1.0f;

}  // namespace

float AudioListener::volume() {
    return g_volume;
}

void AudioListener::SetVolume(float value) {
    if (std::isnan(value)) {
        engine::Log::Warning("AudioListener: volume is not a number; kept at {}", g_volume);
        return;
    }
    g_volume = std::clamp(value, 0.0f, 1.0f);
    AudioModule::OnLevelsChanged();
}

}  // namespace fw::audio
