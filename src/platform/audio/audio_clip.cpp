/*
 * Turns sound names into shared clips. Load normalises the name and asks Resources, which reads
 * the WAV through the registered LoadFromPath. When the application keeps no presentation data the
 * new clip drops its samples: length and samples still answer, but GetData returns false.
 */
#include "platform/audio/audio_clip.h"

#include "platform/application.h"
#include "platform/log.h"
#include "platform/resources.h"

#include <filesystem>
#include <mutex>

namespace fw::audio {
namespace {

using engine::Log;
using engine::Resources;

std::shared_ptr<AudioClip> LoadFromPath(const std::string& resource) {
    // Resources::Load may be given a bare name; a path that is already complete comes through
    // unchanged.
    std::string path = AudioClip::ResourcePath(resource);
    std::string name = std::filesystem::path(path).stem().string();
    auto full = Resources::Locate(path);
    if (!full) {
        std::string roots;
        for (const auto& r : Resources::roots()) roots += (roots.empty() ? "" : ", ") + r.string();
        Log::Error("AudioClip: sound clip '{}' not found (looked for {} in {})", name, path, roots);
        return nullptr;
    }
    std::string why;
    auto wav = ReadWavFile(*full, &why);
    if (!wav) {
        Log::Error("AudioClip: cannot read sound clip '{}' from {}: {}", name, full->string(), why);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), std::move(*wav));
    const engine::Application* app = engine::Application::TryCurrent();
    if (app && !app->keepsPresentationData()) clip->DropSamples();
    return clip;
}

}  // namespace

AudioClip::AudioClip(std::string name, WavData wav) : name_(std::move(name)), wav_(std::move(wav)) {
    if (wav_.channels < 1) wav_.channels = 1;
    if (wav_.frequency < 1) wav_.frequency = 44100;
    // Makes the sample count an exact multiple of the channels, which are corrected first.
    wav_.samples.resize(wav_.frames() * wav_.channels);
    // Stored apart from the samples so that the length survives DropSamples.
    frames_ = static_cast<int>(wav_.frames());
}

void AudioClip::DropSamples() {
    // Swapping with an empty vector releases the memory; clear would keep the capacity.
    std::vector<std::int16_t>().swap(wav_.samples);
}

std::string AudioClip::ResourcePath(std::string_view name) {
    std::string path(name);
    if (!path.starts_with("sounds/")) path = "sounds/" + path;
    if (!path.ends_with(".wav")) path += ".wav";
    return path;
}

void AudioClip::RegisterResourceLoader() {
    static std::once_flag registered;
    std::call_once(registered, [] { Resources::RegisterLoader<AudioClip>(&LoadFromPath); });
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    RegisterResourceLoader();
    if (name.empty()) {
        Log::Error("AudioClip: empty sound clip name");
        return nullptr;
    }
    return Resources::Load<AudioClip>(ResourcePath(name));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames_) / wav_.frequency);
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    // Also keeps the remainders below from dividing by zero.
    if (wav_.samples.empty()) return false;
    std::size_t total = wav_.samples.size();
    std::size_t frames = wav_.frames();
    // The second remainder brings negative offsets into range: in a 100-frame stereo clip, -1
    // becomes 99, so start is 198.
    std::size_t start = static_cast<std::size_t>(((offsetSamples % static_cast<long>(frames)) +
                                                  static_cast<long>(frames)) %
                                                 static_cast<long>(frames)) *
                        wav_.channels;
    // An output longer than the clip repeats it.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = wav_.samples[(start + i) % total] / 32768.0f;
    return true;
}

}  // namespace fw::audio
