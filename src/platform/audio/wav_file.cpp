/*
 * Converts between WAV file images and interleaved 16-bit samples. Reading goes from ReadWavFile,
 * which loads the whole file into memory, to DecodeWav, which walks the RIFF chunks until it meets
 * the sample data; writing goes from WriteWavFile through EncodeWav, which emits one fixed 44-byte
 * header and then the samples. Multi-byte numbers are put together and taken apart byte by byte in
 * little-endian order, so the result does not depend on the host's byte order or alignment.
 */
#include "platform/audio/wav_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace fw::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The low byte comes first: 0x44 0xAC gives 0xAC44, or 44100.
std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Read32(const std::uint8_t* p) {
    // Each byte is widened before its shift; p[3] would otherwise be shifted as a signed int, and
    // values from 0x80 up would reach the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Byte by byte: GCC 12 at -O3 misreads a range insert into a reserved vector as an overflow.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
bool IsTag(const std::uint8_t* p, const char* tag) {
    return std::equal(tag, tag + 4, p);
}

// Returns the empty result itself, so a decoder can fail in one return statement. The error string
// is written only here and keeps its old content on success.
std::optional<WavData> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<WavData> DecodeWav(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE"))
        return Fail(error, "not a RIFF/WAVE file");

    bool haveFormat = false;
    WavData wav;
    const std::uint8_t* data = nullptr;
    std::size_t dataBytes = 0;
    std::size_t pos = 12;
    // Eight bytes are the chunk's tag and size, so a shorter tail ends the walk. Unknown chunks
    // are stepped over.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::size_t size = Read32(chunk + 4);
        std::size_t body = pos + 8;
        std::size_t available = bytes.size() - body;
        if (IsTag(chunk, "fmt ")) {
            // Both the claimed size and the bytes really present must cover the 16 bytes read
            // below.
            if (size < 16 || available < 16) return Fail(error, "format chunk too short");
            std::uint16_t format = Read16(chunk + 8);
            int channels = Read16(chunk + 10);
            std::uint32_t rate = Read32(chunk + 12);
            int bits = Read16(chunk + 22);
            if (format == kFormatExtensible && size >= 40 && available >= 40)
                format = Read16(chunk + 8 + 24);  // the sub-format GUID starts with the format code
            if (format != kFormatPcm)
                return Fail(error, fmt::format("format {} is not PCM", format));
            if (bits != 16)
                return Fail(error, fmt::format("{}-bit samples (only 16-bit is read)", bits));
            if (channels < 1 || channels > 2)
                return Fail(error, fmt::format("{} channels (mono or stereo only)", channels));
            if (rate < 1000 || rate > 192000)
                return Fail(error, fmt::format("sample rate {} Hz", rate));
            wav.channels = channels;
            wav.frequency = static_cast<int>(rate);
            haveFormat = true;
        } else if (IsTag(chunk, "data")) {
            data = chunk + 8;
            // The walk stops at the samples, so a format chunk placed after them is not found and
            // the file is refused. An empty data chunk is accepted and gives zero frames.
            dataBytes = std::min(size, available);
            break;
        }
        if (size > available) break;
        // A chunk of size 5 with its body at 20 puts the next one at 26, not 25.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(error, "no format chunk before the sample data");
    if (!data) return Fail(error, "no sample data");

    std::size_t frameBytes = 2 * static_cast<std::size_t>(wav.channels);
    // The division drops an incomplete last frame: 10 bytes of stereo make 2 frames of 4 bytes,
    // and the last 2 bytes are ignored.
    std::size_t frames = dataBytes / frameBytes;
    wav.samples.resize(frames * wav.channels);
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<std::int16_t>(Read16(data + 2 * i));
    return wav;
}

std::vector<std::uint8_t> EncodeWav(const WavData& wav) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(wav.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(wav.channels);
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 for WAVE, 24 for the format chunk and
    // 8 for the data header make 36. The data needs no padding byte, as two bytes a sample is
    // always even.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(wav.frequency));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(wav.frequency) * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : wav.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::optional<WavData> ReadWavFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(error, "cannot open the file");
    // One read of the whole file: a stream iterator takes a few dozen instructions a byte, and
    // the clips are read at every start.
    const std::streamoff size = in.tellg();
    if (size < 0) return Fail(error, "cannot read the file");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Opening at the end made tellg give the size, so the position must go back before the read.
    // An empty file gets through here and is refused by DecodeWav for its length.
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return Fail(error, "cannot read the file");
    return DecodeWav(bytes, error);
}

bool WriteWavFile(const std::filesystem::path& path, const WavData& wav) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::vector<std::uint8_t> bytes = EncodeWav(wav);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out errors of the buffered write while they can still be returned.
    return static_cast<bool>(out.flush());
}

}  // namespace fw::audio
