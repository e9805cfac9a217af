#pragma once
// The sound output, in two faces: HeadlessAudio (records what would be heard) and MixerAudio
// (SDL_mixer, in the SDL backend). Voices are started with a clip and their parameters; gain is
// the final linear level the voice is heard at (source volume after mute, mixer group and
// listener), and may exceed 1 when a mixer group boosts.
#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace fw::audio {

using VoiceId = std::uint32_t;
constexpr VoiceId kNoVoice = 0;

struct PlayRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // the source's own volume (for the record)
    float gain = 1.0f;    // what is heard
    float pitch = 1.0f;   // playback speed, 1 = as recorded
    bool loop = false;
    float pan = 0.0f;     // -1 left ... 0 centre ... +1 right (equal power)
    double offset = 0.0;  // clip seconds to start at (a voice that was silent until now)
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;

    // Starts a voice; kNoVoice when the clip is null or empty or nothing can play.
    virtual VoiceId Play(const PlayRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // False for a voice that ended, was stopped or never existed.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Changes a voice's level: the source's volume (for the record) and the gain heard.
    virtual void SetVolume(VoiceId voice, float volume, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // Places a voice between the speakers, -1 left ... +1 right.
    virtual void SetPan(VoiceId voice, float pan) = 0;
    // Called once per frame with the engine's unscaled time in seconds (sound is not slowed by
    // the time scale).
    virtual void Update(double /*now*/) {}

    // Pitch limits every face plays: values outside are clamped.
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;
};

}  // namespace fw::audio
