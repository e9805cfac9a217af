/*
 * Converts a clip to 16-bit samples first, so their byte count is known when the 44-byte header is
 * written ahead of them.
 */
#include "wav_writer.h"

#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace fw::soundgen {
namespace {

void Put16(std::ofstream& out, std::uint16_t v) {
    // Low byte first, as WAV requires, whatever the host's byte order.
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::vector<std::int16_t> ToPcm16(const SoundBuffer& buffer) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(buffer.samples().size());
    for (float s : buffer.samples()) {
        long v = std::lround(static_cast<double>(s) * 32767.0);
        // Clamping before narrowing turns 1.5, which scales to 49151, into 32767 rather than a
        // wrapped negative value.
        pcm.push_back(static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L)));
    }
    return pcm;
}

bool WriteWav(const std::string& path, const SoundBuffer& buffer) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::vector<std::int16_t> pcm = ToPcm16(buffer);
    const auto channels = static_cast<std::uint16_t>(buffer.channels());
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // 36 counts the bytes between this field and the samples: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    // Flushing first lets a late write error show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace fw::soundgen
