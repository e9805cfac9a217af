/*
 * Holds the class-wide listening level and pause flag, and a list of enabled listeners whose last
 * entry is the one that hears. SetVolume and SetPause store their value before calling
 * AudioModule::OnLevelsChanged, because the gains recomputed there read it back. OnEnable and
 * OnDisable edit the list; Current and Pose read it.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_module.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fw::audio {
namespace {

float g_volume = 1.0f;
bool g_paused = false;

// Enabled listeners, the hearing one last.
std::vector<engine::Ref<AudioListener>>& Listeners() {
    static std::vector<engine::Ref<AudioListener>> listeners;
    return listeners;
}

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

bool AudioListener::pause() {
    return g_paused;
}

void AudioListener::SetPause(bool paused) {
    if (g_paused == paused) return;
    g_paused = paused;
    AudioModule::OnLevelsChanged();
}

AudioListener* AudioListener::Current() {
    auto& list = Listeners();
    // Empty refs are dropped before back() is read, so an earlier listener takes over when the
    // last one is gone.
    std::erase_if(list, [](const engine::Ref<AudioListener>& l) { return !l; });
    return list.empty() ? nullptr : list.back().Get();
}

bool AudioListener::Pose(engine::Vector3& position, engine::Vector3& right) {
    AudioListener* l = Current();
    if (!l || !l->transform()) return false;
    position = l->transform()->position();
    right = l->transform()->right();
    return true;
}

void AudioListener::OnEnable() {
    auto& list = Listeners();
    // Removing itself before appending keeps one entry per listener and moves a re-enabled one to
    // the end: with A, B listed, enabling A gives B, A.
    std::erase_if(list,
                  [this](const engine::Ref<AudioListener>& l) { return !l || l.Get() == this; });
    list.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase_if(Listeners(),
                  [this](const engine::Ref<AudioListener>& l) { return !l || l.Get() == this; });
}

}  // namespace fw::audio
