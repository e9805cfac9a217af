// Our WAV reader: what it writes it reads back, and what it cannot play it refuses clearly.
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fw::audio {
namespace {

// Samples are interleaved, so for two channels {1, 2, 3, 4} holds two frames of a left and a right
// value.
WavData Make(int channels, int frequency, std::vector<std::int16_t> samples) {
    WavData w;
    w.channels = channels;
    w.frequency = frequency;
    w.samples = std::move(samples);
    return w;
}

// Writes the low byte first, as WAV stores numbers: 0xFFFE becomes FE FF. The bytes are
// overwritten, not appended, so b must already reach past at + 1.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xff);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// The low half goes first, which together with Put16 gives four little-endian bytes: 40 becomes 28
// 00 00 00 in hex.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, static_cast<std::uint16_t>(v & 0xffff));
    Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
// Builds one RIFF chunk: a four-byte tag, a four-byte body size, then the body. tag must point to
// at least four characters.
std::vector<std::uint8_t> Chunk(const char* tag, std::vector<std::uint8_t> body) {
    // Sized once and filled in place: an insert at the end trips a false -Warray-bounds of
    // GCC 12 at -O3.
    std::vector<std::uint8_t> c(8 + body.size());
    std::memcpy(c.data(), tag, 4);
    Put32(c, 4, static_cast<std::uint32_t>(body.size()));
    std::copy(body.begin(), body.end(), c.begin() + 8);
    // Chunks start on even offsets, so an odd body gets a zero byte that the size field does not
    // count. "abc" gives 12 bytes in all, with a size of 3.
    if (body.size() % 2) c.push_back(0);
    return c;
}

TEST(WavFile, RoundTripKeepsChannelsFrequencyAndEverySample) {
    // The values cover both ends of the 16-bit range, where a wrong sign or byte order would show.
    // The last case has no samples and must still decode as a valid clip.
    const WavData cases[] = {
        Make(1, 44100, {0, 1, -1, 32767, -32768, 1234}),
        Make(2, 22050, {100, -100, 32767, -32768, 7, 8}),
        Make(1, 48000, {}),
    };
    for (const WavData& w : cases) {
        std::string why;
        auto back = DecodeWav(EncodeWav(w), &why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->channels, w.channels);
        EXPECT_EQ(back->frequency, w.frequency);
        EXPECT_EQ(back->samples, w.samples);
    }
}

TEST(WavFile, FileRoundTrip) {
    auto path = std::filesystem::temp_directory_path() / "fw_wav_file_test.wav";
    WavData w = Make(2, 44100, {1, 2, 3, 4, -5, -6});
    ASSERT_TRUE(WriteWavFile(path, w));
    auto back = ReadWavFile(path);
    // Deleted before the checks on the result, so a failed read does not leave the file in the
    // temp directory.
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, w.samples);
    // Six samples over two channels make three frames.
    EXPECT_EQ(back->frames(), 3u);
}

TEST(WavFile, SkipsOtherChunksAndTheirPadding) {
    WavData w = Make(1, 44100, {10, -20, 30});
    auto plain = EncodeWav(w);
    // The encoder writes a 12-byte RIFF header, a 24-byte format chunk (8 of header, 16 of body)
    // and then the data chunk, hence the cuts at 12 and 36.
    std::vector<std::uint8_t> fmt(plain.begin() + 12, plain.begin() + 36);
    std::vector<std::uint8_t> data(plain.begin() + 36, plain.end());
    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // LIST has a three-byte body and so one padding byte. A reader that skipped only the stated
    // size would look for the format chunk one byte too early.
    for (auto part : {Chunk("LIST", {'a', 'b', 'c'}), fmt, Chunk("fact", {1, 0, 0, 0}), data})
        file.insert(file.end(), part.begin(), part.end());
    // The RIFF size counts what follows the first 8 bytes, and is known only once the chunks are
    // in place.
    Put32(file, 4, static_cast<std::uint32_t>(file.size() - 8));
    std::string why;
    auto back = DecodeWav(file, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->samples, w.samples);
}

TEST(WavFile, ReadsExtensiblePcm) {
    auto file = EncodeWav(Make(1, 44100, {5, 6}));
    // Rewrite the format chunk as WAVE_FORMAT_EXTENSIBLE (40 bytes) with the PCM sub-format.
    std::vector<std::uint8_t> ext(file.begin(), file.begin() + 36);
    // Offset 16 is the size field of the format chunk: the 16 bytes already there plus the 24
    // added below make 40.
    Put32(ext, 16, 40);
    Put16(ext, 20, 0xFFFE);
    std::vector<std::uint8_t> extra(24, 0);
    extra[0] = 22;  // cbSize
    extra[2] = 16;  // valid bits
    extra[8] = 1;   // sub-format GUID begins with the format code (PCM)
    ext.insert(ext.end(), extra.begin(), extra.end());
    ext.insert(ext.end(), file.begin() + 36, file.end());
    std::string why;
    auto back = DecodeWav(ext, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->samples, (std::vector<std::int16_t>{5, 6}));
}

TEST(WavFile, ShortDataChunkIsCutToWholeFrames) {
    auto file = EncodeWav(Make(2, 44100, {1, 2, 3, 4, 5, 6}));
    // The chunk header still promises 12 bytes but 9 are left. Two frames of 4 bytes fit, and the
    // odd ninth byte is dropped with the broken frame.
    file.erase(file.end() - 3, file.end());  // the last frame loses 3 of its 4 bytes
    auto back = DecodeWav(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, (std::vector<std::int16_t>{1, 2, 3, 4}));
}

TEST(WavFile, RefusesWhatItCannotPlayAndSaysWhy) {
    auto good = EncodeWav(Make(1, 44100, {1, 2}));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Returns a patched copy, so each case differs from the good file in one field: 20 is the
    // format code, 22 the channel count and 34 the bits per sample.
    auto with16 = [&](std::size_t at, std::uint16_t v) {
        auto b = good;
        Put16(b, at, v);
        return b;
    };
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    // Here the data chunk directly follows the RIFF header, so the reader meets samples before it
    // knows their format.
    std::vector<std::uint8_t> dataOnly = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    dataOnly.insert(dataOnly.end(), good.begin() + 36, good.end());
    const Case cases[] = {
        {"empty", {}, "not a RIFF"},
        {"text", std::vector<std::uint8_t>(64, 'x'), "not a RIFF"},
        {"float samples", with16(20, 3), "not PCM"},
        {"8-bit samples", with16(34, 8), "8-bit"},
        {"three channels", with16(22, 3), "3 channels"},
        {"no data chunk", noData, "no sample data"},
        {"data before format", dataOnly, "no format chunk"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(DecodeWav(c.bytes, &why)) << c.what;
        // Matches only a part of the message, so its wording can change around the key phrase.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(ReadWavFile("/nonexistent/clip.wav", &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace fw::audio
