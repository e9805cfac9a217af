#pragma once
// The SDL_mixer sound face. Each voice is a mixer channel playing a chunk made from the clip's
// decoded samples, converted to the device format by SDL's converter; pitch is applied in that
// conversion (the clip is resampled as if recorded at frequency x pitch), and gain by a channel
// effect so that mixer groups can boost above unity. A pitch change while playing restarts the
// voice at its place with a newly converted chunk.
#include "platform/audio/audio_device.h"

#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace fw::audio {

class MixerAudio final : public AudioDevice {
public:
    struct OutputFormat {
        int frequency = 44100;
        std::uint16_t format = 0;
        int channels = 2;
    };

    // Opens the default output device (SDL_AUDIODRIVER picks the driver); null, with an error
    // line, when no device can be opened.
    static std::unique_ptr<MixerAudio> Open(int frequency = 44100, int chunkSize = 1024);
    ~MixerAudio() override;

    std::string_view name() const override { return "SDL_mixer"; }
    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetPan(VoiceId voice, float pan) override;
    void Update(double now) override;
    // SDL_mixer's speaker levels (0..255) of a pan, equal power with the centre at full level.
    static std::pair<std::uint8_t, std::uint8_t> PanLevels(float pan);

    const OutputFormat& outputFormat() const { return output_; }
    int channelCount() const { return static_cast<int>(channels_.size()); }

    // Device-format bytes of a clip played at pitch from frame startFrame on; for a loop the
    // frames before startFrame follow, so looping the result loops the clip. Empty on failure.
    static std::vector<std::uint8_t> Convert(const AudioClip& clip, float pitch,
                                             std::size_t startFrame, bool loop,
                                             const OutputFormat& output);
    // Scales device-format samples by gain with saturation (the channel gain effect).
    static void ApplyGain(std::span<std::uint8_t> stream, std::uint16_t format, float gain);

private:
    struct Chunk;
    struct EffectAccess;
    struct Channel {
        std::atomic<float> gain{1.0f};
        std::uint16_t format = 0;
        VoiceId owner = kNoVoice;
    };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<Chunk> chunk;
        int channel;
        float pitch;
        bool loop;
        float pan;
        double startClipSeconds;  // clip position when the chunk started
        std::uint64_t startTicks;
    };

    explicit MixerAudio(OutputFormat output);
    int FreeChannel();
    bool Start(VoiceId id, Voice& v);
    bool Sounding(VoiceId id, const Voice& v) const;
    double ClipPosition(const Voice& v) const;
    std::shared_ptr<Chunk> ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    void Collect();

    OutputFormat output_;
    std::vector<std::unique_ptr<Channel>> channels_;
    std::map<VoiceId, Voice> voices_;
    struct CacheEntry {
        std::weak_ptr<const AudioClip> clip;
        int pitchKey;
        std::shared_ptr<Chunk> chunk;
    };
    std::vector<CacheEntry> cache_;
    VoiceId nextId_ = 1;
};

// Makes windowed runs play through SDL_mixer (headless runs stay silent and recorded).
void UseMixerAudio();

}  // namespace fw::audio
