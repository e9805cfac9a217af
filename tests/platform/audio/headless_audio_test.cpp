// The headless face hears nothing but records every start and stop, and ends voices when their
// clip would have ended.
#include "platform/audio/headless_audio.h"

#include <gtest/gtest.h>

#include <memory>

namespace fw::audio {
namespace {

// Tests the recording device on its own, with no engine running, so each test moves the clock
// itself through Update. Play returns a voice id that the later calls use. The device keeps two
// records: the voices alive now, and a log of plays and stops that outlasts them.
std::shared_ptr<AudioClip> ToneClip(const char* name, double seconds, int frequency = 1000) {
    WavData w;
    w.frequency = frequency;
    // A length of 0 gives a clip without samples, which the last test uses.
    w.samples.assign(static_cast<std::size_t>(seconds * frequency), 0);
    return std::make_shared<AudioClip>(name, std::move(w));
}

class HeadlessAudioTest : public ::testing::Test {
protected:
    HeadlessAudio audio;
    std::shared_ptr<AudioClip> coin = ToneClip("coin", 0.4);
    std::shared_ptr<AudioClip> bgm = ToneClip("bgm", 2.0);
};

TEST_F(HeadlessAudioTest, RecordsEveryPlayAndStopWithItsParameters) {
    // Update takes the current time, not a step: 1.5 and then 2.0 are the very stamps the events
    // carry.
    audio.Update(1.5);
    // The fields are clip, volume, gain, pitch and loop.
    VoiceId a = audio.Play({coin, 0.8f, 0.4f, 1.25f, false});
    VoiceId b = audio.Play({bgm, 1.0f, 1.0f, 1.0f, true});
    EXPECT_NE(a, b);
    audio.Update(2.0);
    audio.Stop(b);

    ASSERT_EQ(audio.events().size(), 3u);
    const auto& play = audio.events()[0];
    EXPECT_EQ(play.kind, HeadlessAudio::EventKind::Play);
    EXPECT_EQ(play.clip, "coin");
    EXPECT_EQ(play.volume, 0.8f);
    EXPECT_EQ(play.gain, 0.4f);
    EXPECT_EQ(play.pitch, 1.25f);
    EXPECT_FALSE(play.loop);
    EXPECT_EQ(play.time, 1.5);
    EXPECT_TRUE(audio.events()[1].loop);
    const auto& stop = audio.events()[2];
    EXPECT_EQ(stop.kind, HeadlessAudio::EventKind::Stop);
    EXPECT_EQ(stop.clip, "bgm");
    EXPECT_EQ(stop.time, 2.0);
    EXPECT_EQ(audio.PlayCount("coin"), 1);
    // Without a name, the plays of both clips are counted.
    EXPECT_EQ(audio.PlayCount(), 2);
}

TEST_F(HeadlessAudioTest, VoicesEndWhenTheClipWouldEndAtTheirPitch) {
    const struct {
        float pitch;
        double stillPlaying, ended;
    } cases[] = {{1.0f, 0.39, 0.41}, {2.0f, 0.19, 0.21}, {0.5f, 0.79, 0.81}};
    // The 0.4 s clip lasts 0.4 / pitch: 0.4, 0.2 and 0.8 s, checked 0.01 s to either side. A new
    // device each time starts the clock again.
    for (const auto& c : cases) {
        HeadlessAudio device;
        VoiceId v = device.Play({coin, 1.0f, 1.0f, c.pitch, false});
        device.Update(c.stillPlaying);
        EXPECT_TRUE(device.IsPlaying(v)) << "pitch " << c.pitch;
        device.Update(c.ended);
        EXPECT_FALSE(device.IsPlaying(v)) << "pitch " << c.pitch;
        EXPECT_EQ(device.events().size(), 1u) << "a natural end is not a stop";
    }
}

TEST_F(HeadlessAudioTest, LoopsPlayOnUntilStoppedAndReportTheirPlace) {
    VoiceId v = audio.Play({bgm, 1.0f, 1.0f, 1.0f, true});
    audio.Update(5.5);
    ASSERT_TRUE(audio.IsPlaying(v));
    ASSERT_EQ(audio.voices().size(), 1u);
    // 5.5 s into a 2 s loop is two full rounds and 1.5 s.
    EXPECT_NEAR(audio.voices()[0].position, 1.5, 1e-9);
    EXPECT_TRUE(audio.IsClipPlaying("bgm"));
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(v));
    EXPECT_FALSE(audio.IsClipPlaying("bgm"));
    // StopAll logs a stop, unlike a clip that reaches its end.
    EXPECT_EQ(audio.events().back().kind, HeadlessAudio::EventKind::Stop);
}

TEST_F(HeadlessAudioTest, PitchChangeWhilePlayingMovesTheEnd) {
    VoiceId v = audio.Play({coin, 1.0f, 1.0f, 1.0f, false});
    audio.Update(0.2);        // half the clip played
    audio.SetPitch(v, 2.0f);  // the other half takes 0.1 s
    // The end has moved from 0.4 to 0.2 + 0.2 / 2 = 0.3 s.
    audio.Update(0.29);
    EXPECT_TRUE(audio.IsPlaying(v));
    audio.Update(0.31);
    EXPECT_FALSE(audio.IsPlaying(v));
}

TEST_F(HeadlessAudioTest, LevelChangesShowInTheVoiceAndNothingPlaysWithoutAClip) {
    VoiceId v = audio.Play({bgm, 1.0f, 1.0f, 1.0f, true});
    // Volume and gain are stored separately, so each is checked by its own value.
    audio.SetVolume(v, 0.5f, 0.25f);
    ASSERT_EQ(audio.voices().size(), 1u);
    EXPECT_EQ(audio.voices()[0].volume, 0.5f);
    EXPECT_EQ(audio.voices()[0].gain, 0.25f);
    EXPECT_EQ(audio.Play({nullptr}), kNoVoice);
    EXPECT_EQ(audio.Play({ToneClip("empty", 0.0)}), kNoVoice);
    audio.Stop(9999);  // unknown voices are ignored
    // Only the first play is logged: level changes, refused plays and the stop of an unknown voice
    // leave no event.
    EXPECT_EQ(audio.events().size(), 1u);
}

}  // namespace
}  // namespace fw::audio
