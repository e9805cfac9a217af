// The mixer's exposed parameters are decibels that scale what a group's sources are heard at.
#include "platform/audio/audio_mixer.h"
#include "testkit/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fw::audio {
namespace {

// Checks the conversion between decibels and linear gain, then the path from an exposed parameter
// through its group to the gain a source is heard at. A parameter has to be exposed on a group
// before it can be set or read by name. Gains multiply down the group tree, so a change at the
// master reaches every group below it.
TEST(AudioMixer, DecibelsMapToLinearGain) {
    const struct {
        float db, gain, tolerance;
    } cases[] = {
        {0.0f, 1.0f, 1e-6f},       {-6.0f, 0.501f, 0.001f}, {-20.0f, 0.1f, 1e-5f},
        {5.0f, 1.778f, 0.001f},    {-80.0f, 0.0f, 0.0f},    {-100.0f, 0.0f, 0.0f},
        {-79.0f, 1.12e-4f, 1e-5f},
    };
    // Gain is 10^(dB/20), so -6 gives 0.501. At -80 and below it is exactly 0, hence the zero
    // tolerance, while -79 still gives 0.000112.
    for (const auto& c : cases)
        EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.gain, c.tolerance) << c.db << " dB";
    EXPECT_NEAR(AudioMixer::LinearToDb(0.5f), -6.02f, 0.01f);
    EXPECT_EQ(AudioMixer::LinearToDb(0.0f), AudioMixer::kSilenceDb);
}

TEST(AudioMixer, ExposedParameterSetsAndReadsTheGroupVolume) {
    AudioMixer mixer("Track");
    mixer.ExposeParameter("MasterVolume", mixer.master());
    // A value no parameter holds, so the read must have overwritten it.
    float value = 123.0f;
    ASSERT_TRUE(mixer.GetFloat("MasterVolume", value));
    EXPECT_EQ(value, 0.0f);

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0f));
    ASSERT_TRUE(mixer.GetFloat("MasterVolume", value));
    EXPECT_EQ(value, -6.0f);
    EXPECT_NEAR(mixer.master()->gain(), 0.501f, 0.001f);

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -200.0f));
    mixer.GetFloat("MasterVolume", value);
    EXPECT_EQ(value, AudioMixer::kSilenceDb) << "clamped to the mixer's range";
    EXPECT_EQ(mixer.master()->gain(), 0.0f);

    // Clearing undoes the -200 set above and returns the group to 0 dB, a gain of 1.
    EXPECT_TRUE(mixer.ClearFloat("MasterVolume"));
    EXPECT_EQ(mixer.master()->gain(), 1.0f);
}

TEST(AudioMixer, UnknownParameterOrNotANumberIsRefusedWithAWarning) {
    fw::testing::LogCapture log;
    AudioMixer mixer("Track");
    mixer.ExposeParameter("MasterVolume", mixer.master(), -3.0f);
    float value = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("Volume", -10.0f));
    EXPECT_TRUE(log.Contains("no exposed parameter 'Volume'"));
    EXPECT_FALSE(mixer.GetFloat("Volume", value));
    // A failed read leaves the caller's variable alone.
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", std::numeric_limits<float>::quiet_NaN()));
    mixer.GetFloat("MasterVolume", value);
    // Still the starting value given when the parameter was exposed.
    EXPECT_EQ(value, -3.0f);
}

TEST(AudioMixer, GroupGainIsTheProductDownFromTheMaster) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    auto drums = mixer.AddGroup("Drums", music);
    mixer.ExposeParameter("MasterVolume", mixer.master());
    mixer.ExposeParameter("MusicVolume", music);
    mixer.SetFloat("MasterVolume", -6.0f);
    mixer.SetFloat("MusicVolume", -6.0f);
    // 0.501 x 0.501 = 0.251; Drums has no setting of its own and counts as 1.
    EXPECT_NEAR(drums->gain(), 0.251f, 0.001f);
    EXPECT_EQ(drums->path(), "Master/Music/Drums");
    // Drums matches too, because Music is part of its path.
    ASSERT_EQ(mixer.FindMatchingGroups("Music").size(), 2u);
    EXPECT_EQ(mixer.FindMatchingGroups("").size(), 3u);
    mixer.SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(drums->gain(), 0.0f);
}

}  // namespace
}  // namespace fw::audio
