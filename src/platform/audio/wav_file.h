#pragma once
// Our own small WAV codec: 16-bit PCM, mono or stereo, which is what the sound generator
// writes and what the devices play.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fw::audio {

struct WavData {
    int channels = 1;
    int frequency = 44100;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Decodes a RIFF/WAVE file image. On failure returns nothing and, when error is given, says why.
// A data chunk that claims more bytes than the file holds is cut to the whole frames present.
std::optional<WavData> DecodeWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::vector<std::uint8_t> EncodeWav(const WavData& wav);

std::optional<WavData> ReadWavFile(const std::filesystem::path& path, std::string* error = nullptr);
bool WriteWavFile(const std::filesystem::path& path, const WavData& wav);

}  // namespace fw::audio
