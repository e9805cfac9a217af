// The generated sound clips: present in the build's assets, of the length their use needs,
// loud enough but never clipping, and the loops join without a click.
#include "platform/audio/wav_file.h"
#include "soundgen/clip_table.h"
#include "soundgen/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

using fw::audio::WavData;

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
    bool loop;
};

// What the game needs of each clip, independent of how the generator makes it.
const Expected kExpected[] = {
    {"bgm", 30.0, 40.0, true},          {"showcoins", 0.7, 1.3, false},
    {"getcoins", 0.7, 1.3, false},      {"fail", 1.2, 1.8, false},
    {"upgrade", 0.6, 1.0, false},       {"pedal", 0.8, 1.2, true},
    {"wind", 1.6, 2.4, true},           {"crash", 0.5, 2.0, false},
    {"land", 0.15, 0.8, false},         {"ramp", 0.3, 1.2, false},
    {"knock", 0.3, 1.2, false},         {"plate", 0.5, 2.0, false},
    {"click", 0.02, 0.2, false},        {"coin", 0.15, 0.6, false},
    {"ground", 1.5, 3.0, true},         {"air", 1.5, 3.0, true},
    {"ambient", 3.0, 6.0, true},        {"knock_smack", 0.3, 1.2, false},
    {"knock_bonk", 0.3, 1.2, false},    {"knock_clang", 0.3, 1.2, false},
    {"knock_default", 0.2, 0.8, false}, {"finish", 1.2, 3.0, false},
    {"thunder_near", 2.0, 4.0, false},  {"thunder_far", 2.0, 4.5, false},
};

std::filesystem::path ClipFile(const std::string& name) {
    return std::filesystem::path(FW_ASSETS_DIR) / "sounds" / (name + ".wav");
}

// Half of full scale gives about -6 dB. Silence gets -200 instead of the minus infinity of
// log10(0), so the level checks still compare ordinary numbers.
double ToDb(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

double Peak(const WavData& w) {
    int peak = 0;
    // Widened to int before abs, so the lowest sample, -32768, counts as 32768 and gives exactly
    // 1.0.
    for (auto s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0;
}

double Rms(const WavData& w) {
    double sum = 0.0;
    for (auto s : w.samples) sum += (s / 32768.0) * (s / 32768.0);
    return w.samples.empty() ? 0.0 : std::sqrt(sum / w.samples.size());
}

// Samples are interleaved by channel, and frame wraps round the end: frame n reads frame 0, which
// lets SeamRatio walk across the join. The clip must have at least one frame, or the modulo
// divides by zero.
double Sample(const WavData& w, std::size_t frame, int channel) {
    return w.samples[(frame % w.frames()) * w.channels + channel] / 32768.0;
}

// How much bigger the step from the last frame to the first is than the typical step around
// it (the loop's seam against 5 ms on either side). A click shows as a step far above 1.
double SeamRatio(const WavData& w) {
    const std::size_t n = w.frames();
    const std::size_t around = static_cast<std::size_t>(w.frequency / 200);
    double worst = 0.0;
    for (int c = 0; c < w.channels; ++c) {
        double sum = 0.0;
        int count = 0;
        // At 44100 Hz around is 220, so this averages 439 steps on both sides of the join. The
        // clip needs at least around frames, because n - around is unsigned and would wrap; the
        // loop test asserts more than 1000 first.
        for (std::size_t k = n - around; k < n + around; ++k) {
            if (k == n - 1) continue;  // the seam itself
            sum += std::fabs(Sample(w, k + 1, c) - Sample(w, k, c));
            ++count;
        }
        // The floor, about 3 units of a 16-bit sample, prevents a division by zero where the sound
        // is flat around the join.
        double typical = std::max(sum / count, 1e-4);
        double seam = std::fabs(Sample(w, 0, c) - Sample(w, n - 1, c));
        // The worst channel decides, so a click in one side of a stereo loop is not averaged away.
        worst = std::max(worst, seam / typical);
    }
    return worst;
}

TEST(SoundClips, TheGeneratorMakesExactlyTheClipsTheGameUses) {
    std::vector<std::string> table, expected;
    for (const auto& c : fw::soundgen::ClipTable()) table.emplace_back(c.name);
    for (const auto& e : kExpected) expected.emplace_back(e.name);
    // Sorting makes the order of the two lists irrelevant, while a missing, extra or repeated name
    // still fails.
    std::sort(table.begin(), table.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(table, expected);
    for (const auto& e : kExpected) {
        const auto* clip = fw::soundgen::FindClip(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_EQ(clip->loop, e.loop) << e.name;
    }
}

class GeneratedClip : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedClip, IsWrittenWithTheRightLengthAndLevel) {
    const Expected& e = GetParam();
    std::string why;
    auto wav = fw::audio::ReadWavFile(ClipFile(e.name), &why);
    ASSERT_TRUE(wav) << ClipFile(e.name) << ": " << why;
    EXPECT_EQ(wav->frequency, 44100);
    EXPECT_TRUE(wav->channels == 1 || (e.loop && wav->channels == 2)) << "effects are mono";
    double seconds = static_cast<double>(wav->frames()) / wav->frequency;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    double peakDb = ToDb(Peak(*wav));
    // -0.5 dB is about 0.944 of full scale, a sample of roughly 30900.
    EXPECT_LT(peakDb, -0.5) << "the peak must stay clear of full scale";
    EXPECT_GT(peakDb, -6.0) << "too quiet";
    // One loud spike would satisfy the peak check, so the average level is tested too; -40 dB is
    // 0.01 of full scale.
    EXPECT_GT(ToDb(Rms(*wav)), -40.0) << "practically silent";
}

TEST_P(GeneratedClip, LoopsJoinWithoutAClickAndOneShotsStartAndEndQuietly) {
    const Expected& e = GetParam();
    auto wav = fw::audio::ReadWavFile(ClipFile(e.name));
    ASSERT_TRUE(wav && wav->frames() > 1000);
    if (e.loop) {
        double ratio = SeamRatio(*wav);
        RecordProperty("seam_ratio", std::to_string(ratio));
        EXPECT_LT(ratio, 4.0);
    } else {
        for (int c = 0; c < wav->channels; ++c) {
            EXPECT_LT(std::fabs(Sample(*wav, 0, c)), 0.02) << "starts on a step";
            EXPECT_LT(std::fabs(Sample(*wav, wav->frames() - 1, c)), 0.02) << "ends on a step";
        }
    }
}

// The file was written by another process (the build's soundgen run), so matching it also
// shows that the synthesis repeats exactly.
TEST_P(GeneratedClip, FileIsExactlyWhatTheGeneratorMakes) {
    const Expected& e = GetParam();
    const auto* clip = fw::soundgen::FindClip(e.name);
    ASSERT_NE(clip, nullptr);
    auto made = fw::soundgen::ToPcm16(clip->make());
    auto wav = fw::audio::ReadWavFile(ClipFile(e.name));
    ASSERT_TRUE(wav);
    EXPECT_TRUE(wav->samples == made) << "the file differs from a fresh synthesis";
}

// Runs each test of the fixture once per entry of kExpected. The clip name becomes part of the
// test name, so it must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(AllClips, GeneratedClip, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundClips, SeamCheckTellsAClickFromASmoothJoin) {
    // A 441 Hz sine over whole cycles loops smoothly; cut at a quarter cycle it jumps.
    auto sine = [](std::size_t frames) {
        WavData w;
        for (std::size_t i = 0; i < frames; ++i)
            w.samples.push_back(
                static_cast<std::int16_t>(20000.0 * std::sin(2.0 * M_PI * 441.0 * i / 44100.0)));
        return w;
    };
    // 44100 frames hold 441 whole cycles of 100 frames. The join falls on the zero crossing, where
    // a sine is steepest, about 1.57 times its mean step, so a smooth loop stays under 2.
    EXPECT_LT(SeamRatio(sine(44100)), 2.0);
    // The last frame now sits near the peak and the first at zero, a jump of about 25 mean steps.
    EXPECT_GT(SeamRatio(sine(44100 + 25)), 4.0);
}

// Dominant period by autocorrelation over a window, as a frequency in Hz.
double PitchAt(const WavData& w, double seconds, double minHz, double maxHz) {
    const std::size_t window = 2048;
    std::size_t start = static_cast<std::size_t>(seconds * w.frequency);
    std::size_t minLag = static_cast<std::size_t>(w.frequency / maxHz);
    std::size_t maxLag = static_cast<std::size_t>(w.frequency / minHz);
    double best = -1e9;
    std::size_t bestLag = minLag;
    // Multiplies 2048 frames by a copy shifted by each lag and takes the lag with the largest sum
    // as the period. For 120 to 400 Hz at 44100 Hz the lags run from 110 to 367. Only whole lags
    // are tried, so results come in steps: lag 200 gives 220.5 Hz, lag 201 about 219.4.
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i < window; ++i)
            sum += Sample(w, start + i, 0) * Sample(w, start + i + lag, 0);
        if (sum > best) best = sum, bestLag = lag;
    }
    return static_cast<double>(w.frequency) / bestLag;
}

// Zero crossings per second over 50 ms: rises as a sound gets brighter or higher.
double CrossingsAt(const WavData& w, double seconds) {
    std::size_t start = static_cast<std::size_t>(seconds * w.frequency);
    std::size_t n = static_cast<std::size_t>(0.05 * w.frequency);
    int crossings = 0;
    // A pure tone crosses zero twice per cycle, so 1000 Hz gives about 2000 a second.
    for (std::size_t i = start; i + 1 < start + n; ++i)
        crossings += (Sample(w, i, 0) < 0.0) != (Sample(w, i + 1, 0) < 0.0);
    return crossings / 0.05;
}

TEST(SoundClips, FailFallsInPitchAndUpgradeAndRampRise) {
    auto fail = fw::audio::ReadWavFile(ClipFile("fail"));
    ASSERT_TRUE(fail);
    double previous = 1e9;
    for (double t : {0.1, 0.38, 0.66, 1.0}) {
        double f = PitchAt(*fail, t, 120.0, 400.0);
        EXPECT_LT(f, previous) << "at " << t << " s";
        previous = f;
    }
    for (const char* rising : {"upgrade", "ramp"}) {
        auto wav = fw::audio::ReadWavFile(ClipFile(rising));
        ASSERT_TRUE(wav);
        // The later 50 ms window ends at 0.5 s, so a shorter clip would wrap back to its start and
        // spoil the comparison.
        EXPECT_GT(CrossingsAt(*wav, 0.45), 1.5 * CrossingsAt(*wav, 0.05)) << rising;
    }
}

}  // namespace
