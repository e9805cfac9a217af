/*
 * Plays clips through SDL_mixer, one mixer channel per voice. Play converts the clip to the device
 * format (reusing a cached conversion when it starts at frame zero), takes a free channel and has
 * Start attach the gain effect, set the pan and begin playback. Later calls find the voice by id:
 * gain goes into the channel's atomic, which the audio thread reads, while a large enough pitch
 * change converts the clip again and restarts it on the same channel. A channel's owner tells
 * whose sound it carries, and Collect drops ended voices and conversions nobody needs.
 */
#include "platform/backends/sdl/mixer_audio.h"

#include "platform/audio/audio_module.h"
#include "platform/log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace fw::audio {

using engine::Log;

// A converted sound; the mixer chunk points into bytes, so both go together.
struct MixerAudio::Chunk {
    // Must not be resized once the mixer chunk exists: Mix_QuickLoad_RAW keeps a pointer to this
    // memory, not a copy.
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    // Mix_FreeChunk halts a channel still playing the chunk, and this body runs before bytes is
    // destroyed, so the samples outlive their use.
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

// An index in channels_ is also a mixer channel number, so both counts start equal and FreeChannel
// doubles them together.
constexpr int kInitialChannels = 16;

// Pitch changes smaller than this are kept for the next start instead of restarting the voice.
constexpr float kPitchRestartThreshold = 0.005f;

// Pitch in thousandths, so nearly equal pitches share one conversion: 1.0004 and 1.0 both give
// 1000, while 1.25 gives 1250.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(pitch * 1000.0f));
}

}  // namespace

struct MixerAudio::EffectAccess {
    // Runs on the audio thread for each buffer of the channel. Gain is atomic because the game
    // side may store a new one meanwhile; relaxed order is enough, as no other data depends on it.
    static void SDLCALL Gain(int /*channel*/, void* stream, int len, void* udata) {
        auto* channel = static_cast<Channel*>(udata);
        ApplyGain({static_cast<std::uint8_t*>(stream), static_cast<std::size_t>(len)},
                  channel->format, channel->gain.load(std::memory_order_relaxed));
    }
};

// Each failure undoes the steps that had succeeded, in reverse order; on success the destructor
// takes over that duty.
std::unique_ptr<MixerAudio> MixerAudio::Open(int frequency, int chunkSize) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error("Audio: SDL audio cannot start: {}", SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts to the hardware, so effects always see this format.
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, chunkSize, nullptr, 0) != 0) {
        Log::Error("Audio: cannot open the sound device: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Convert and the gain effect work from what the mixer reports here, not from the values asked
    // for.
    OutputFormat output;
    int channels = 0;
    if (!Mix_QuerySpec(&output.frequency, &output.format, &channels)) {
        Log::Error("Audio: the sound device has no format: {}", Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output.channels = channels;
    Log::Info("Audio: SDL_mixer on '{}', {} Hz, {} channels", SDL_GetCurrentAudioDriver(),
              output.frequency, output.channels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(output));
}

MixerAudio::MixerAudio(OutputFormat output) : output_(output) {
    Mix_AllocateChannels(kInitialChannels);
    // Channels are held by pointer because the gain effect keeps a Channel's address, which must
    // stay put when the vector grows.
    for (int i = 0; i < kInitialChannels; ++i) channels_.push_back(std::make_unique<Channel>());
}

MixerAudio::~MixerAudio() {
    // Playback stops first, then the chunks are freed while the mixer is still open, and only then
    // is the device closed.
    Mix_HaltChannel(-1);
    voices_.clear();
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::uint8_t> MixerAudio::Convert(const AudioClip& clip, float pitch,
                                              std::size_t startFrame, bool loop,
                                              const OutputFormat& output) {
    std::span<const std::int16_t> pcm = clip.pcm();
    std::size_t frames = static_cast<std::size_t>(clip.samples());
    if (frames == 0) return {};
    // A start at or beyond the end falls back to the last frame, so the result has at least one
    // frame.
    startFrame = std::min(startFrame, frames - 1);

    // The frames in playing order: from the start frame to the end, then (for a loop) the rest.
    std::vector<std::int16_t> ordered(
        pcm.begin() + static_cast<std::ptrdiff_t>(startFrame * clip.channels()), pcm.end());
    // With five frames and start 2, a loop is ordered 2 3 4 0 1, while a single play keeps only 2
    // 3 4.
    if (loop)
        ordered.insert(ordered.end(), pcm.begin(),
                       pcm.begin() + static_cast<std::ptrdiff_t>(startFrame * clip.channels()));

    // The pitch is applied by misstating the source rate: a 22050 Hz clip at pitch 2 is declared
    // as 44100 Hz, so on a 44100 Hz device it lasts half as long and sounds an octave higher.
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    int sourceRate =
        std::max(1, static_cast<int>(std::lround(clip.frequency() * static_cast<double>(pitch))));
    SDL_AudioCVT cvt;
    int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), sourceRate,
                          output.format, static_cast<Uint8>(output.channels), output.frequency);
    if (built < 0) {
        Log::Error("Audio: cannot convert clip '{}' to the device format: {}", clip.name(),
                   SDL_GetError());
        return {};
    }
    std::size_t sourceBytes = ordered.size() * 2;
    // SDL converts in place and may need len_mult times the source size on the way, so the buffer
    // is made that large up front.
    std::vector<std::uint8_t> bytes(sourceBytes *
                                    static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(bytes.data(), ordered.data(), sourceBytes);
    // Zero means the samples already have the device's format, rate and channel count.
    if (built == 0) return bytes;
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(sourceBytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Audio: cannot convert clip '{}': {}", clip.name(), SDL_GetError());
        return {};
    }
    // Cuts off the working space, which would otherwise be played after the sound.
    bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    return bytes;
}

// Works in place on 16-bit and float samples in native byte order; other formats pass unchanged.
void MixerAudio::ApplyGain(std::span<std::uint8_t> stream, std::uint16_t format, float gain) {
    if (gain == 1.0f) return;
    if (format == AUDIO_S16SYS) {
        std::size_t n = stream.size() / 2;
        for (std::size_t i = 0; i < n; ++i) {
            std::int16_t s;
            // Copied through memcpy because the byte stream gives no promise of alignment for
            // wider types.
            std::memcpy(&s, stream.data() + 2 * i, 2);
            long v = std::lround(s * static_cast<double>(gain));
            // Clamping keeps a boost from wrapping round: 20000 at gain 2 becomes 32767, not a
            // negative sample.
            s = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
            std::memcpy(stream.data() + 2 * i, &s, 2);
        }
    } else if (format == AUDIO_F32SYS) {
        std::size_t n = stream.size() / 4;
        for (std::size_t i = 0; i < n; ++i) {
            float s;
            std::memcpy(&s, stream.data() + 4 * i, 4);
            s = std::clamp(s * gain, -1.0f, 1.0f);
            std::memcpy(stream.data() + 4 * i, &s, 4);
        }
    }
}

// Shares one whole-clip conversion between voices of the same clip and pitch key. It holds no loop
// order, since from frame zero a loop and a single play use the same bytes. Null on failure, and
// failures are not cached.
std::shared_ptr<MixerAudio::Chunk> MixerAudio::ChunkFor(
    const std::shared_ptr<const AudioClip>& clip, float pitch) {
    int key = PitchKey(pitch);
    for (const CacheEntry& e : cache_)
        if (e.pitchKey == key && e.clip.lock() == clip) return e.chunk;
    auto chunk = std::make_shared<Chunk>();
    chunk->bytes = Convert(*clip, pitch, 0, false, output_);
    if (chunk->bytes.empty()) return nullptr;
    chunk->chunk = Mix_QuickLoad_RAW(chunk->bytes.data(), static_cast<Uint32>(chunk->bytes.size()));
    if (!chunk->chunk) {
        Log::Error("Audio: SDL_mixer refused clip '{}': {}", clip->name(), Mix_GetError());
        return nullptr;
    }
    // The clip is stored as a weak pointer, so the cache does not keep it alive and a new clip at
    // a reused address cannot match an old entry.
    cache_.push_back({clip, key, chunk});
    return chunk;
}

// Returns a channel with no owner, which Start then claims. With channels 0 to 15 all busy it
// grows to 32 and returns 16.
int MixerAudio::FreeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = *channels_[i];
        if (c.owner == kNoVoice || !Mix_Playing(static_cast<int>(i))) {
            // The sound ended but Collect has not seen it yet; its voice must go, or it would
            // later act on a channel that belongs to another.
            if (c.owner != kNoVoice) voices_.erase(c.owner);
            c.owner = kNoVoice;
            return static_cast<int>(i);
        }
    }
    // All busy: twice as many channels (growing never stops a playing one).
    int old = static_cast<int>(channels_.size());
    Mix_AllocateChannels(old * 2);
    for (int i = old; i < old * 2; ++i) channels_.push_back(std::make_unique<Channel>());
    return old;
}

// Used for a new voice and for a pitch restart. The channel must be halted and its gain already
// stored; owner and start time are set only once playback has begun.
bool MixerAudio::Start(VoiceId id, Voice& v) {
    Channel& c = *channels_[static_cast<std::size_t>(v.channel)];
    c.format = output_.format;
    // The effect goes on before the chunk starts, so not one buffer is heard at the wrong gain;
    // SDL_mixer removes a channel's effects when it stops.
    if (!Mix_RegisterEffect(v.channel, &EffectAccess::Gain, nullptr, &c)) {
        Log::Error("Audio: cannot set the gain of channel {}: {}", v.channel, Mix_GetError());
        return false;
    }
    // Set again on each start because panning is a channel effect too and was removed when the
    // channel last stopped.
    auto [left, right] = PanLevels(v.pan);
    Mix_SetPanning(v.channel, left, right);
    if (Mix_PlayChannel(v.channel, v.chunk->chunk, v.loop ? -1 : 0) < 0) {
        Log::Error("Audio: cannot play '{}': {}", v.clip->name(), Mix_GetError());
        // The channel never started, so no stop will remove the effects just registered.
        Mix_UnregisterAllEffects(v.channel);
        return false;
    }
    c.owner = id;
    v.startTicks = SDL_GetTicks64();
    return true;
}

VoiceId MixerAudio::Play(const PlayRequest& request) {
    if (!request.clip || request.clip->samples() == 0) return kNoVoice;
    // Frees the channels of ended voices first, so the search below finds them before it has to
    // grow.
    Collect();
    float pitch = std::clamp(request.pitch, kMinPitch, kMaxPitch);
    // A voice coming in at its place (it was silent until now) gets a chunk of its own that
    // starts there; from the start, the shared converted clip serves.
    std::size_t startFrame = 0;
    if (request.offset > 0.0) {
        startFrame = static_cast<std::size_t>(request.offset * request.clip->frequency());
        // An offset past the end plays from the beginning. At 44100 Hz, 0.5 seconds is frame
        // 22050, but for a clip of 20000 frames it becomes 0.
        if (startFrame >= static_cast<std::size_t>(request.clip->samples())) startFrame = 0;
    }
    std::shared_ptr<Chunk> chunk;
    if (startFrame == 0) {
        chunk = ChunkFor(request.clip, pitch);
    } else {
        chunk = std::make_shared<Chunk>();
        chunk->bytes = Convert(*request.clip, pitch, startFrame, request.loop, output_);
        if (!chunk->bytes.empty())
            chunk->chunk =
                Mix_QuickLoad_RAW(chunk->bytes.data(), static_cast<Uint32>(chunk->bytes.size()));
        if (!chunk->chunk) chunk.reset();
    }
    if (!chunk) return kNoVoice;
    int channel = FreeChannel();
    // Stored before Start, because the effect may read it as soon as the first buffer is mixed.
    channels_[static_cast<std::size_t>(channel)]->gain.store(std::max(request.gain, 0.0f));
    VoiceId id = nextId_++;
    const double startSeconds = static_cast<double>(startFrame) / request.clip->frequency();
    Voice v{request.clip, std::move(chunk),
            channel,      pitch,
            request.loop, std::clamp(request.pan, -1.0f, 1.0f),
            startSeconds, 0};
    if (!Start(id, v)) return kNoVoice;
    voices_.emplace(id, std::move(v));
    return id;
}

// Both tests are needed: the mixer alone cannot tell whose sound is playing, and owner stays set
// after a sound has run out.
bool MixerAudio::Sounding(VoiceId id, const Voice& v) const {
    return channels_[static_cast<std::size_t>(v.channel)]->owner == id && Mix_Playing(v.channel);
}

void MixerAudio::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (Sounding(voice, it->second)) Mix_HaltChannel(it->second.channel);
    channels_[static_cast<std::size_t>(it->second.channel)]->owner = kNoVoice;
    voices_.erase(it);
}

void MixerAudio::StopAll() {
    Mix_HaltChannel(-1);
    for (auto& c : channels_) c->owner = kNoVoice;
    voices_.clear();
}

bool MixerAudio::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(voice, it->second);
}

void MixerAudio::SetVolume(VoiceId voice, float /*volume*/, float gain) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Has no upper limit, so values above one boost. The effect picks it up with the next buffer,
    // without a restart.
    channels_[static_cast<std::size_t>(it->second.channel)]->gain.store(std::max(gain, 0.0f));
}

// Pan -1 to 1 maps to an angle of 0 to 90 degrees. The centre gives 255 on both sides, 0.5 gives
// 138 left and 255 right, and 1 gives 0 and 255.
std::pair<std::uint8_t, std::uint8_t> MixerAudio::PanLevels(float pan) {
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * std::numbers::pi;
    auto level = [](double g) {
        return static_cast<std::uint8_t>(
            std::lround(std::clamp(g * std::sqrt(2.0), 0.0, 1.0) * 255.0));
    };
    return {level(std::cos(angle)), level(std::sin(angle))};
}

void MixerAudio::SetPan(VoiceId voice, float pan) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // The stored pan stays as it was, so small steps add up: from 0, a move to 0.006 is skipped
    // but one to 0.012 is applied.
    if (std::fabs(pan - it->second.pan) < 0.01f) return;
    it->second.pan = pan;
    auto [left, right] = PanLevels(pan);
    if (Sounding(voice, it->second)) Mix_SetPanning(it->second.channel, left, right);
}

// Estimated from the clock, not read from the mixer. Started at 1 s with pitch 1.5, after 2 s it
// gives 4 s, which wraps to 1 s in a 3 s loop; without a loop it can pass the end, so callers must
// check.
double MixerAudio::ClipPosition(const Voice& v) const {
    double elapsed = static_cast<double>(SDL_GetTicks64() - v.startTicks) / 1000.0;
    double p = v.startClipSeconds + elapsed * v.pitch;
    double length = v.clip->length();
    return v.loop && length > 0.0 ? std::fmod(p, length) : p;
}

void MixerAudio::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (std::fabs(pitch - v.pitch) < kPitchRestartThreshold || !Sounding(voice, v)) {
        v.pitch = pitch;
        return;
    }
    double position = ClipPosition(v);
    // The sound is at its end by the clock, so it is left to run out.
    if (!v.loop && position >= v.clip->length()) return;
    auto frame = static_cast<std::size_t>(position * v.clip->frequency());
    auto chunk = std::make_shared<Chunk>();
    // The new chunk is made while the old one still plays, so if conversion fails the voice simply
    // carries on at its old pitch.
    chunk->bytes = Convert(*v.clip, pitch, frame, v.loop, output_);
    if (chunk->bytes.empty()) return;
    chunk->chunk = Mix_QuickLoad_RAW(chunk->bytes.data(), static_cast<Uint32>(chunk->bytes.size()));
    if (!chunk->chunk) return;
    // The rotated chunk of a loop starts at the current place and loops the whole clip.
    Mix_HaltChannel(v.channel);
    // This can free the old chunk, hence the halt before it.
    v.chunk = std::move(chunk);
    v.pitch = pitch;
    v.startClipSeconds = static_cast<double>(frame) / v.clip->frequency();
    // The halt has already silenced the voice, so if it cannot restart it is removed and its
    // channel given back.
    if (!Start(voice, v)) {
        channels_[static_cast<std::size_t>(v.channel)]->owner = kNoVoice;
        voices_.erase(it);
    }
}

// Voices go before the cache is swept, because a voice's reference to a chunk would keep its entry
// for another round.
void MixerAudio::Collect() {
    std::erase_if(voices_, [&](const auto& e) {
        if (Sounding(e.first, e.second)) return false;
        Channel& c = *channels_[static_cast<std::size_t>(e.second.channel)];
        if (c.owner == e.first) c.owner = kNoVoice;
        return true;
    });
    // A converted clip stays while its clip lives or a voice still plays it.
    std::erase_if(cache_,
                  [](const CacheEntry& e) { return e.clip.expired() && e.chunk.use_count() == 1; });
}

void MixerAudio::Update(double /*now*/) {
    Collect();
}

// Only registers the factory; the device is opened when the audio module calls it, and a failed
// Open hands it null.
void UseMixerAudio() {
    AudioModule::SetDeviceFactory(
        []() -> std::unique_ptr<AudioDevice> { return MixerAudio::Open(); });
}

}  // namespace fw::audio
