#pragma once
// The headless sound face: nothing is heard, but every start and stop is recorded with its clip,
// volume, gain, pitch, loop flag, pan and time, and voices end when their clip would have ended, so
// tests and bots can check what the player would have heard.
#include "platform/audio/audio_device.h"

#include <map>
#include <string>
#include <vector>

namespace fw::audio {

class HeadlessAudio final : public AudioDevice {
public:
    enum class EventKind { Play, Stop };
    struct Event {
        EventKind kind;
        VoiceId voice;
        std::string clip;
        float volume;
        float gain;
        float pitch;
        bool loop;
        double time;  // the engine's unscaled time, seconds
        float pan;    // -1 left ... +1 right, as started
    };
    struct VoiceState {
        VoiceId voice;
        std::string clip;
        float volume;
        float gain;
        float pitch;
        bool loop;
        double position;  // seconds into the clip
        float pan;        // -1 left ... +1 right
    };

    std::string_view name() const override { return "headless"; }
    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPan(VoiceId voice, float pan) override;
    // Moves the device's clock (seconds); time never runs backwards.
    void Update(double now) override;

    double now() const { return now_; }
    const std::vector<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // The recorded starts, of one clip or (empty name) of all.
    std::vector<Event> Plays(std::string_view clip = {}) const;
    int PlayCount(std::string_view clip = {}) const { return static_cast<int>(Plays(clip).size()); }
    // Voices still sounding now.
    std::vector<VoiceState> voices() const;
    bool IsClipPlaying(std::string_view clip) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume, gain, pitch;
        bool loop;
        float pan;
        double played;  // clip seconds played up to settledAt
        double settledAt;
    };
    double Position(const Voice& v) const;
    bool Sounding(const Voice& v) const;
    void Record(EventKind kind, VoiceId id, const Voice& v);

    double now_ = 0.0;
    VoiceId nextId_ = 1;
    std::map<VoiceId, Voice> voices_;
    std::vector<Event> events_;
};

}  // namespace fw::audio
