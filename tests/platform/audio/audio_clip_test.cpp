// Clips load by resource name from the asset roots, are shared, and a missing one is a clear
// error and a null clip.
#include "platform/audio/audio_clip.h"
#include "platform/audio/headless_audio.h"
#include "platform/resources.h"
#include "testkit/engine_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fw::audio {
namespace {

using engine::Resources;

// Asset roots of a temporary folder holding sounds/<name>.wav files.
class ClipFolder : public ::testing::Test {
protected:
    // Runs clip loading against real WAV files in a temporary folder that replaces the asset
    // roots. Tests write a file, load it through AudioClip or Resources, and compare format,
    // samples or identity. Roots and loaded clips are shared by the whole process, so each test
    // has to put them back.
    void SetUp() override {
        saved = Resources::roots();
        // The process id keeps test programs running at the same time out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("fw_clip_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds");
        Resources::SetRoots({dir});
    }
    void TearDown() override {
        // Drops the clips no test holds any more, so a later test using the same name loads its
        // own file.
        Resources::UnloadUnused();
        Resources::SetRoots(saved);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const WavData& wav) {
        ASSERT_TRUE(WriteWavFile(dir / "sounds" / (name + ".wav"), wav));
    }
    // "tone": half a second of stereo at 22050 Hz.
    void WriteTone() {
        WavData w;
        w.channels = 2;
        w.frequency = 22050;
        // 22050 frames a second x 2 channels / 2 gives 22050 values, which is 11025 frames or 0.5
        // s.
        w.samples.assign(22050 * 2 / 2, 100);
        Write("tone", w);
    }

    std::vector<std::filesystem::path> saved;
    std::filesystem::path dir;
};

TEST_F(ClipFolder, LoadsByResourceNameWithItsFormat) {
    WriteTone();
    auto clip = AudioClip::Load("tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Counts frames, not single values: 22050 values over 2 channels.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

// The headless program plays nothing: its clips keep their length, which times the headless
// device's voices, and let their samples go; any other run keeps the samples to play them.
TEST_F(ClipFolder, ARunThatPlaysNothingKeepsAClipsLengthButNotItsSamples) {
    WriteTone();
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "dropped");
        auto app = fw::testing::HeadlessApplication(keep);
        auto clip = AudioClip::Load("tone");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->pcm().empty(), !keep);
        EXPECT_EQ(clip->samples(), 11025);
        EXPECT_FLOAT_EQ(clip->length(), 0.5f);
        std::vector<float> data(4);
        EXPECT_EQ(clip->GetData(data, 0), keep);
        HeadlessAudio device;
        const VoiceId voice = device.Play({clip, 1.0f, 1.0f, 1.0f, false});
        // The device works from the stored length of 0.5 s, so the voice lives at 0.49 and is over
        // at 0.51 even without samples.
        device.Update(0.49);
        EXPECT_TRUE(device.IsPlaying(voice));
        device.Update(0.51);
        EXPECT_FALSE(device.IsPlaying(voice));
        // The clip must be released before the unload, or the next pass would share this one
        // instead of loading under its own setting.
        clip.reset();
        Resources::UnloadUnused();
    }
}

TEST_F(ClipFolder, EveryWayOfNamingAClipSharesOneLoadedClip) {
    WavData w;
    w.samples = {1, 2, 3};
    Write("ping", w);
    auto a = AudioClip::Load("ping");
    ASSERT_TRUE(a);
    // Compares pointers: an equal copy would not pass.
    EXPECT_EQ(AudioClip::Load("sounds/ping"), a);
    EXPECT_EQ(AudioClip::Load("sounds/ping.wav"), a);
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/ping.wav"), a);
    EXPECT_EQ(AudioClip::ResourcePath("ping"), "sounds/ping.wav");
}

TEST_F(ClipFolder, MissingOrBrokenClipIsAnErrorLineAndNull) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir / "sounds" / "broken.wav") << "this is not a wave file";
    fw::testing::LogCapture log;
    EXPECT_EQ(AudioClip::Load("nothere"), nullptr);
    EXPECT_TRUE(log.Contains("sound clip 'nothere' not found"));
    EXPECT_EQ(AudioClip::Load("broken"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read sound clip 'broken'"));
    // An empty name and one that climbs out of the folder also give null.
    EXPECT_EQ(AudioClip::Load(""), nullptr);
    EXPECT_EQ(AudioClip::Load("../escape"), nullptr);
}

TEST(AudioClip, GetDataConvertsToFloatAndWrapsLikeALoop) {
    WavData w;
    w.samples = {0, 16384, -16384, -32768};
    AudioClip clip("c", w);
    std::vector<float> out(6);
    ASSERT_TRUE(clip.GetData(out, 2));
    // Starting at sample 2 the values run 2, 3, 0, 1, 2, 3, each divided by 32768: -16384 becomes
    // -0.5.
    EXPECT_EQ(out, (std::vector<float>{-0.5f, -1.0f, 0.0f, 0.5f, -0.5f, -1.0f}));
    AudioClip empty("e", WavData{});
    // With no samples there is nothing to wrap around to, so the call refuses.
    EXPECT_FALSE(empty.GetData(out, 0));
}

TEST(AudioClip, TheGamesGeneratedMusicLoadsFromTheBuildAssets) {
    auto bgm = AudioClip::Load("bgm");
    ASSERT_TRUE(bgm) << "built assets: " << FW_ASSETS_DIR;
    EXPECT_EQ(bgm->channels(), 2);
    EXPECT_EQ(bgm->frequency(), 44100);
    EXPECT_GT(bgm->length(), 30.0f);
    Resources::UnloadUnused();
}

}  // namespace
}  // namespace fw::audio
