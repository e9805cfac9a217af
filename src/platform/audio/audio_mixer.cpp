/*
 * Computes group gains from decibel volumes and maps parameter names onto groups. Every parameter
 * write ends in AudioMixerGroup::SetVolume, which clamps, stores and then has the audio module
 * re-apply its voices. Gains are not cached: each call to gain() walks up the parents, so a change
 * to a parent reaches its children with no further bookkeeping.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/audio/audio_module.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace fw::audio {

using engine::Log;

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

void AudioMixerGroup::SetVolume(float db) {
    // Checked before the clamp, whose comparisons cannot reject NaN; a stored NaN would spread
    // into the gain of every group below.
    if (std::isnan(db)) {
        Log::Warning("AudioMixer: group '{}' volume is not a number; kept at {} dB", path(),
                     volumeDb_);
        return;
    }
    volumeDb_ = std::clamp(db, AudioMixer::kSilenceDb, AudioMixer::kMaxDb);
    AudioModule::OnLevelsChanged();
}

// Multiplies linear gains up to the root: -20 dB under a -20 dB master gives 0.1 x 0.1 = 0.01, and
// one silent ancestor makes the result 0.
float AudioMixerGroup::gain() const {
    float g = AudioMixer::DbToLinear(volumeDb_);
    return parent_ ? g * parent_->gain() : g;
}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Must be the first entry, as master() returns groups_.front().
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    auto group =
        std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
    groups_.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // Matches anywhere in the full path, so "Music" finds "Master/Music" and also its child
    // "Master/Music/Boss".
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

void AudioMixer::ExposeParameter(std::string parameter, std::shared_ptr<AudioMixerGroup> group,
                                 float defaultDb) {
    if (!group) group = master();
    // The default is applied at once, replacing the volume the group had. Exposing a name again
    // replaces its entry.
    group->SetVolume(defaultDb);
    exposed_[std::move(parameter)] = {std::move(group), defaultDb};
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        Log::Warning("AudioMixer '{}': no exposed parameter '{}'", name_, parameter);
        return false;
    }
    // Tested here as well as in the group, since the group's SetVolume returns nothing and the
    // caller must get false.
    if (std::isnan(value)) {
        Log::Warning("AudioMixer '{}': parameter '{}' set to a value that is not a number", name_,
                     parameter);
        return false;
    }
    it->second.group->SetVolume(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    // Reads the group itself, so a volume set directly on it, or through another parameter on the
    // same group, shows up here.
    value = it->second.group->volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    it->second.group->SetVolume(it->second.defaultDb);
    return true;
}

float AudioMixer::DbToLinear(float db) {
    // At -80 dB the formula would still give 0.0001; returning exactly 0 lets voices count as
    // unheard. The negated test also catches NaN.
    if (!(db > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float AudioMixer::LinearToDb(float gain) {
    // Keeps zero, negative and NaN gains away from log10. Above that, 0.5 gives about -6 dB, and
    // 0.00001 (-100 dB) is raised to -80.
    if (!(gain > 0.0f)) return kSilenceDb;
    return std::clamp(20.0f * std::log10(gain), kSilenceDb, kMaxDb);
}

}  // namespace fw::audio
