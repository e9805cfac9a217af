/*
 * Simulates playback from a clock that only Update moves. A voice's place is computed from its
 * settled seconds, pitch and the time since, so nothing advances between updates. Play, Stop and
 * StopAll append events, while the query methods test Sounding, because a voice can be past its
 * end and still be in the map until the next Update.
 */
#include "platform/audio/headless_audio.h"

#include <algorithm>
#include <cmath>

namespace fw::audio {

VoiceId HeadlessAudio::Play(const PlayRequest& request) {
    if (!request.clip || request.clip->samples() == 0) return kNoVoice;
    VoiceId id = nextId_++;
    Voice v{request.clip,
            request.volume,
            request.gain,
            std::clamp(request.pitch, kMinPitch, kMaxPitch),
            request.loop,
            std::clamp(request.pan, -1.0f, 1.0f),
            std::max(request.offset, 0.0),
            now_};
    // Recorded before the voice is moved into the map, which would leave v without its clip.
    Record(EventKind::Play, id, v);
    voices_.emplace(id, std::move(v));
    return id;
}

void HeadlessAudio::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    // A voice that has already run out gets no Stop event, so a recorded Stop means the sound was
    // cut short.
    if (it == voices_.end() || !Sounding(it->second)) return;
    Record(EventKind::Stop, voice, it->second);
    voices_.erase(it);
}

void HeadlessAudio::StopAll() {
    for (auto& [id, v] : voices_)
        if (Sounding(v)) Record(EventKind::Stop, id, v);
    voices_.clear();
}

bool HeadlessAudio::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(it->second);
}

void HeadlessAudio::SetVolume(VoiceId voice, float volume, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
        it->second.gain = gain;
    }
}

void HeadlessAudio::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // Position must be read while the old pitch is in place. A 10 s clip switched from pitch 1 to
    // 2 after 4 s has 6 s left and ends 3 s later, at 7 s.
    v.played = Position(v);
    v.settledAt = now_;
    v.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void HeadlessAudio::SetPan(VoiceId voice, float pan) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.pan = std::clamp(pan, -1.0f, 1.0f);
}

void HeadlessAudio::Update(double now) {
    // An earlier time is ignored, so positions cannot go back.
    now_ = std::max(now_, now);
    // Voices that end by themselves leave without an event.
    std::erase_if(voices_, [&](const auto& entry) { return !Sounding(entry.second); });
}

double HeadlessAudio::Position(const Voice& v) const {
    double p = v.played + (now_ - v.settledAt) * v.pitch;
    double length = v.clip->length();
    // Wraps a looping voice into its clip: 7.5 s into a 3 s loop is position 1.5.
    if (v.loop && length > 0.0) p = std::fmod(p, length);
    return p;
}

// Compares the unwrapped time with the clip length; reaching the length exactly counts as ended. A
// looping voice sounds until it is stopped.
bool HeadlessAudio::Sounding(const Voice& v) const {
    if (v.loop) return true;
    return v.played + (now_ - v.settledAt) * v.pitch < v.clip->length();
}

void HeadlessAudio::Record(EventKind kind, VoiceId id, const Voice& v) {
    // The event copies the values of this moment, so later volume, pitch or pan changes don't
    // alter it.
    events_.push_back({kind, id, v.clip->name(), v.volume, v.gain, v.pitch, v.loop, now_, v.pan});
}

std::vector<HeadlessAudio::Event> HeadlessAudio::Plays(std::string_view clip) const {
    std::vector<Event> out;
    for (const Event& e : events_)
        if (e.kind == EventKind::Play && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

std::vector<HeadlessAudio::VoiceState> HeadlessAudio::voices() const {
    std::vector<VoiceState> out;
    // Positions and levels are those at the last Update, in ascending id order, which is the order
    // of starting.
    for (const auto& [id, v] : voices_)
        if (Sounding(v))
            out.push_back(
                {id, v.clip->name(), v.volume, v.gain, v.pitch, v.loop, Position(v), v.pan});
    return out;
}

bool HeadlessAudio::IsClipPlaying(std::string_view clip) const {
    // True if at least one sounding voice has this clip name, even at gain 0.
    return std::ranges::any_of(voices_, [&](const auto& e) {
        return Sounding(e.second) && e.second.clip->name() == clip;
    });
}

}  // namespace fw::audio
