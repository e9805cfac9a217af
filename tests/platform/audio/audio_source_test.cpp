// Sources on objects, heard through the headless face: what plays, at what gain (volume x mute x
// mixer group x listener), and that disabling or destroying a source silences it.
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/headless_audio.h"
#include "testkit/engine_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace fw::audio {
namespace {

// Plays sources on scene objects and reads the result from the headless device, which lists live
// voices and logs starts and stops. A source hands its clip and settings to the device, and later
// changes to volume, pitch, mute, mixer group or listener must reach the voice already playing.
// Frames advances the engine at 60 frames a second, and that is what ends clips. The listener
// volume is static, so the fixture resets it around each test.
std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    WavData w;
    w.frequency = 1000;
    // At 1000 Hz a sample is a millisecond: 0.4 s becomes 400 samples.
    w.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return std::make_shared<AudioClip>(name, std::move(w));
}

class AudioSourceTest : public fw::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioListener::SetVolume(1.0f);
        // The audio module belongs to the running application, so the base SetUp has to come
        // first.
        audio = AudioModule::Current()->headless();
        ASSERT_NE(audio, nullptr) << "a headless face records";
    }
    void TearDown() override {
        AudioListener::SetVolume(1.0f);
        EngineTest::TearDown();
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        auto* go = Make("Emitter");
        auto* s = go->AddComponent<AudioSource>();
        // Settled before the clip is set, so a source starts silent unless a test asks otherwise.
        s->SetPlayOnAwake(playOnAwake);
        s->SetClip(std::move(clip));
        return s;
    }
    // Gives -1 when nothing plays, which cannot be mistaken for the 0 of a muted voice. It reads
    // the first voice, so it suits tests with a single one.
    float Gain() const { return audio->voices().empty() ? -1.0f : audio->voices().front().gain; }

    HeadlessAudio* audio = nullptr;
    std::shared_ptr<AudioClip> coin = Clip("coin", 0.4);
    std::shared_ptr<AudioClip> wind = Clip("wind", 2.0);
};

TEST_F(AudioSourceTest, PlayStartsTheClipWithTheSourceSettings) {
    auto* s = Source(wind);
    s->SetVolume(0.6f);
    s->SetPitch(1.2f);
    s->SetLoop(true);
    // Moves the clock off zero, so the time stamp checked below (3/60 = 0.05 s) means something.
    Frames(3);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    auto plays = audio->Plays("wind");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].volume, 0.6f);
    EXPECT_EQ(plays[0].gain, 0.6f);
    EXPECT_EQ(plays[0].pitch, 1.2f);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_NEAR(plays[0].time, 3.0 / 60.0, 1e-6) << "stamped with the engine's unscaled time";

    s->Play();  // restarts: one voice, two starts
    EXPECT_EQ(audio->PlayCount("wind"), 2);
    EXPECT_EQ(audio->voices().size(), 1u);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAgain) {
    auto* s = Source(nullptr);
    s->SetPlayOnAwake(true);
    EXPECT_EQ(audio->PlayCount(), 0) << "nothing to play without a clip";

    auto* go = Make("Ambience");
    go->SetActive(false);
    // Play on awake is left at its default, and the start on activation shows that it is on.
    auto* ambient = go->AddComponent<AudioSource>();
    ambient->SetClip(wind);
    EXPECT_EQ(audio->PlayCount(), 0);
    go->SetActive(true);
    EXPECT_EQ(audio->PlayCount("wind"), 1);
    EXPECT_TRUE(ambient->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(ambient->isPlaying()) << "an inactive object is silent";
    go->SetActive(true);
    // Activation starts the clip again as a new play and does not resume the old one.
    EXPECT_EQ(audio->PlayCount("wind"), 2);
}

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthInFrames) {
    auto* s = Source(coin);
    // The clip lasts 0.4 s, or 24 frames. The checks sit one frame to either side, so rounding at
    // the exact end does not matter.
    s->Play();
    Frames(23);  // 0.383 s
    EXPECT_TRUE(s->isPlaying());
    Frames(2);  // 0.417 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, GainIsVolumeTimesMuteTimesGroupTimesListener) {
    AudioMixer mixer("Track");
    mixer.ExposeParameter("MasterVolume", mixer.master());
    auto* s = Source(wind);
    s->SetLoop(true);
    s->SetOutputAudioMixerGroup(mixer.master());
    s->SetVolume(0.8f);
    s->Play();
    EXPECT_FLOAT_EQ(Gain(), 0.8f);

    // Every change is heard by the playing voice at once.
    mixer.SetFloat("MasterVolume", -6.0f);
    EXPECT_NEAR(Gain(), 0.8f * 0.501f, 1e-3f);
    AudioListener::SetVolume(0.5f);
    // 0.8 x 0.5 = 0.4 from source and listener, then 0.501 from the group. No frame runs between a
    // change and its check.
    EXPECT_NEAR(Gain(), 0.4f * 0.501f, 1e-3f);
    mixer.SetFloat("MasterVolume", 5.0f);
    EXPECT_NEAR(Gain(), 0.4f * 1.778f, 1e-3f) << "a group may boost";
    s->SetMute(true);
    EXPECT_EQ(Gain(), 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "muted sources keep playing";
    s->SetMute(false);
    mixer.SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(Gain(), 0.0f);

    // A source not routed to the mixer only follows the listener.
    s->SetOutputAudioMixerGroup(nullptr);
    // Without the group its -80 dB no longer counts, leaving 0.8 x 0.5 = 0.4.
    EXPECT_NEAR(Gain(), 0.4f, 1e-6f);
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(Gain(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    auto* s = Source(wind);
    s->SetLoop(true);
    s->SetVolume(0.5f);
    s->Play();
    s->PlayOneShot(coin, 0.5f);
    s->PlayOneShot(coin);
    // The looping clip and two one-shots: a one-shot adds a voice and replaces none.
    EXPECT_EQ(audio->voices().size(), 3u);
    auto shots = audio->Plays("coin");
    ASSERT_EQ(shots.size(), 2u);
    // The one-shot's own scale multiplies the source volume: 0.5 x 0.5 = 0.25, and 0.5 when no
    // scale is given.
    EXPECT_FLOAT_EQ(shots[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(shots[1].gain, 0.5f);
    EXPECT_FALSE(shots[0].loop);

    // 30 frames are 0.5 s, longer than the 0.4 s coin.
    Frames(30);  // the coins are over, the loop goes on
    EXPECT_EQ(audio->voices().size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    s->PlayOneShot(coin);
    s->Stop();
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesFallSilent) {
    auto* s = Source(wind);
    s->SetLoop(true);
    s->Play();
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // A clip that runs out leaves no stop event, so this one shows the voice was cut off.
    EXPECT_EQ(audio->events().back().kind, HeadlessAudio::EventKind::Stop);

    fw::testing::LogCapture log;
    s->Play();
    EXPECT_TRUE(log.Contains("cannot play a disabled audio source"));
    // The refused play is not recorded, so the count stays at the first start.
    EXPECT_EQ(audio->PlayCount("wind"), 1);

    s->SetEnabled(true);
    s->Play();
    s->PlayOneShot(coin);
    engine::Object::Destroy(s->gameObject());
    // After a frame both the loop and the one-shot of the destroyed object must be gone.
    Frames(1);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(AudioSourceTest, PitchAndVolumeChangesReachThePlayingVoice) {
    auto* s = Source(coin);
    s->Play();
    Frames(12);  // 0.2 s: half the clip
    // The remaining 0.2 s now takes 0.1 s, or 6 frames: still playing after 5, over after 7.
    s->SetPitch(2.0f);
    Frames(5);  // 0.083 s at double speed: 0.167 of the remaining 0.2
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    EXPECT_FALSE(s->isPlaying());

    // Volume is capped at 1, and a pitch of 0, at which a clip would never end, is raised to the
    // minimum.
    s->SetVolume(3.0f);
    EXPECT_EQ(s->volume(), 1.0f);
    s->SetPitch(0.0f);
    EXPECT_EQ(s->pitch(), AudioDevice::kMinPitch);
}

}  // namespace
}  // namespace fw::audio
