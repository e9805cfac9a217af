#pragma once
// Decoded sound data, loaded by resource name: "bgm" is assets/sounds/bgm.wav, found in the
// build's assets first, then in the source tree's (the engine's resource roots).
#include "platform/audio/wav_file.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw::audio {

class AudioClip {
public:
    AudioClip(std::string name, WavData wav);

    // The clip of a resource name ("bgm", "sounds/bgm" or "sounds/bgm.wav"), shared through
    // the resource cache. A missing or unreadable clip logs an error and returns null.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // Lets Resources::Load<AudioClip>(name) load clips too (done by Load on first use).
    static void RegisterResourceLoader();
    // The resource path a name stands for: "bgm" -> "sounds/bgm.wav".
    static std::string ResourcePath(std::string_view name);

    const std::string& name() const { return name_; }
    // Seconds at the clip's own frequency.
    float length() const;
    // Frames (samples per channel); the clip's length stays when its samples are dropped.
    int samples() const { return frames_; }
    int channels() const { return wav_.channels; }
    int frequency() const { return wav_.frequency; }
    // Interleaved 16-bit samples; empty once dropped.
    std::span<const std::int16_t> pcm() const { return wav_.samples; }
    // Lets the samples go and keeps the length: the headless device only times its voices, so a
    // run that plays nothing (Application::keepsPresentationData) loads its clips this way.
    void DropSamples();

    // Copies interleaved samples as floats in [-1, 1) from frame offsetSamples on, wrapping
    // round the end like a looping clip; false when the clip is empty.
    bool GetData(std::span<float> out, int offsetSamples) const;

private:
    std::string name_;
    WavData wav_;
    int frames_ = 0;
};

}  // namespace fw::audio
