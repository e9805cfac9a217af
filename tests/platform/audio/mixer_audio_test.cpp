// The SDL_mixer face, on SDL's dummy audio driver: it opens, plays, stops and ends voices, and
// converts clips (with pitch) to the device format.
#include "platform/backends/sdl/mixer_audio.h"

#include "platform/application.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/game_object.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace fw::audio {
namespace {

// Drives the SDL_mixer device in real time, from opening it to the sound it mixes, and then its
// conversion and gain helpers without a device. Voices are fed by SDL's own audio thread, so tests
// on playback have to wait, while the conversion tests work on byte buffers with exact sizes. The
// last test goes through the application, where the installed factory and the face decide which
// device the audio module gets.
std::shared_ptr<AudioClip> Ramp(const char* name, int frames, int channels = 1,
                                int frequency = 44100) {
    WavData w;
    w.channels = channels;
    w.frequency = frequency;
    // Each value is its own index, so a sample tells which place in the clip it came from; the
    // modulo keeps it within 16 bits.
    for (int i = 0; i < frames * channels; ++i)
        w.samples.push_back(static_cast<std::int16_t>(i % 30000));
    return std::make_shared<AudioClip>(name, std::move(w));
}

class MixerAudioTest : public ::testing::Test {
protected:
    // Set before any device opens. The last argument 0 keeps a driver already chosen in the
    // environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        device = MixerAudio::Open();
        ASSERT_TRUE(device) << "the dummy driver always opens";
    }
    // Waits (in real time: the dummy driver consumes sound at the device rate) for a voice to end.
    bool EndsWithin(VoiceId v, int ms) {
        // Polls every 10 ms and returns as soon as the voice is over, so a generous limit costs
        // nothing when the test passes.
        for (int waited = 0; waited < ms; waited += 10) {
            device->Update(0.0);
            if (!device->IsPlaying(v)) return true;
            SDL_Delay(10);
        }
        return false;
    }
    std::unique_ptr<MixerAudio> device;
};

TEST_F(MixerAudioTest, OpensWithAStereoSixteenBitDevice) {
    EXPECT_EQ(device->outputFormat().frequency, 44100);
    EXPECT_EQ(device->outputFormat().channels, 2);
    EXPECT_EQ(device->outputFormat().format, AUDIO_S16SYS);
    EXPECT_EQ(device->name(), "SDL_mixer");
}

TEST_F(MixerAudioTest, PlaysStopsAndEndsVoices) {
    auto loop = Ramp("loop", 44100);
    auto blip = Ramp("blip", 2205);  // 50 ms
    VoiceId looping = device->Play({loop, 1.0f, 0.5f, 1.0f, true});
    ASSERT_NE(looping, kNoVoice);
    VoiceId once = device->Play({blip, 1.0f, 1.0f, 1.0f, false});
    ASSERT_NE(once, kNoVoice);
    EXPECT_TRUE(device->IsPlaying(looping));
    // The limit is far above the 50 ms of the clip, to allow for a busy machine.
    EXPECT_TRUE(EndsWithin(once, 3000)) << "a 50 ms clip ends";
    EXPECT_TRUE(device->IsPlaying(looping)) << "a loop goes on";
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
    EXPECT_EQ(device->Play({nullptr}), kNoVoice);
}

TEST_F(MixerAudioTest, MoreVoicesThanChannelsGrowTheChannels) {
    auto loop = Ramp("loop", 4410);
    std::vector<VoiceId> voices;
    // 40 voices are more than SDL_mixer's default of 8 channels, and each has its own pitch, from
    // 1.00 to 1.39.
    for (int i = 0; i < 40; ++i)
        voices.push_back(device->Play({loop, 1.0f, 0.1f, 1.0f + 0.01f * i, true}));
    for (VoiceId v : voices) EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_GE(device->channelCount(), 40);
    device->StopAll();
    for (VoiceId v : voices) EXPECT_FALSE(device->IsPlaying(v));
}

// What the device mixes, seen through SDL_mixer's post-mix hook: the loudest sample since the
// last reset.
std::atomic<int> g_mixPeak{0};
// Runs on the audio thread while the test reads the result, which is why the peak is atomic.
void SDLCALL MeasurePeak(void*, Uint8* stream, int len) {
    int peak = 0;
    // The bound keeps the two-byte read inside the buffer.
    for (int i = 0; i + 1 < len; i += 2) {
        std::int16_t s;
        std::memcpy(&s, stream + i, 2);
        // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    int old = g_mixPeak.load();
    // Raises the peak only if this buffer was louder. A failed exchange reloads old, so a reset to
    // 0 from the test in between is taken into account.
    while (peak > old && !g_mixPeak.compare_exchange_weak(old, peak)) {
    }
}

TEST_F(MixerAudioTest, ChannelGainScalesWhatIsMixed) {
    WavData w;
    w.samples.assign(44100, 8000);  // a constant level is easy to measure after mixing
    auto level = std::make_shared<AudioClip>("level", std::move(w));
    Mix_SetPostMix(&MeasurePeak, nullptr);
    VoiceId v = device->Play({level, 1.0f, 0.5f, 1.0f, true});
    auto heard = [&] {
        SDL_Delay(80);  // let buffers mixed at the old gain pass
        // Reset only after the old buffers have passed, or their level would count as the new one.
        g_mixPeak = 0;
        SDL_Delay(120);
        return g_mixPeak.load();
    };
    // 8000 x 0.5 = 4000, with 2 percent allowed.
    EXPECT_NEAR(heard(), 4000, 80);
    // 8000 x 2 = 16000 stays below the 16-bit limit, so the boost is measured without clipping.
    device->SetVolume(v, 1.0f, 2.0f);
    EXPECT_NEAR(heard(), 16000, 320) << "gain above 1 boosts";
    device->SetVolume(v, 1.0f, 0.0f);
    EXPECT_EQ(heard(), 0);
    // The hook belongs to SDL_mixer as a whole and not to this device, so it is taken off before
    // the test ends.
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(MixerAudioTest, PitchChangeWhilePlayingKeepsTheVoice) {
    auto loop = Ramp("loop", 44100);
    VoiceId v = device->Play({loop, 1.0f, 1.0f, 1.0f, true});
    // The id the caller holds must stay valid through the change and still accept a new volume
    // afterwards.
    device->SetPitch(v, 1.5f);
    EXPECT_TRUE(device->IsPlaying(v));
    device->SetVolume(v, 1.0f, 0.3f);
    EXPECT_TRUE(device->IsPlaying(v));
}

TEST(MixerAudioConvert, PitchResamplesAndLoopsStartAtTheirPlace) {
    MixerAudio::OutputFormat mono{44100, AUDIO_S16SYS, 1};
    auto clip = Ramp("c", 1000);
    // Same format: the bytes are the samples, rotated for a loop started at frame 100.
    auto same = MixerAudio::Convert(*clip, 1.0f, 100, true, mono);
    // 1000 mono frames of 2 bytes: a loop keeps its full length wherever it starts.
    ASSERT_EQ(same.size(), 2000u);
    std::int16_t first, wrapped;
    std::memcpy(&first, same.data(), 2);
    // Output frame 900 is clip frame (100 + 900) mod 1000 = 0, the point where the loop wraps.
    std::memcpy(&wrapped, same.data() + 2 * 900, 2);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(wrapped, 0);
    // Without a loop the first 100 frames are left out: 900 x 2 = 1800 bytes.
    EXPECT_EQ(MixerAudio::Convert(*clip, 1.0f, 100, false, mono).size(), 1800u)
        << "a one-shot starts late";

    // Played at pitch p the clip lasts 1/p as long: frames x channels of the device.
    MixerAudio::OutputFormat stereo{44100, AUDIO_S16SYS, 2};
    auto second = Ramp("s", 44100);
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        // A stereo frame of 16-bit samples takes 4 bytes.
        double frames = MixerAudio::Convert(*second, pitch, 0, false, stereo).size() / 4.0;
        // Pitch 0.5 gives about 88200 frames and pitch 2 about 22050. The 1 percent allows for the
        // resampler's rounding at the ends.
        EXPECT_NEAR(frames, 44100.0 / pitch, 44100.0 * 0.01 / pitch) << "pitch " << pitch;
    }
    auto slow = Ramp("slow", 22050, 1, 22050);  // a second at 22.05 kHz stays a second
    EXPECT_NEAR(MixerAudio::Convert(*slow, 1.0f, 0, false, stereo).size() / 4.0, 44100.0, 441.0);
}

TEST(MixerAudioConvert, GainScalesAndSaturates) {
    // 20000 x 2 = 40000 does not fit in 16 bits and must stop at 32767; wrapping round would turn
    // a loud sound into noise.
    const struct {
        std::int16_t in;
        float gain;
        std::int16_t out;
    } cases[] = {{1000, 0.5f, 500},
                 {-1000, 0.0f, 0},
                 {20000, 2.0f, 32767},
                 {-20000, 2.0f, -32768},
                 {123, 1.0f, 123}};
    for (const auto& c : cases) {
        std::int16_t s = c.in;
        std::uint8_t bytes[2];
        // ApplyGain works on raw bytes in the device format, so the sample is copied in and out.
        std::memcpy(bytes, &s, 2);
        MixerAudio::ApplyGain(bytes, AUDIO_S16SYS, c.gain);
        std::memcpy(&s, bytes, 2);
        EXPECT_EQ(s, c.out) << c.in << " x " << c.gain;
    }
}

// A windowed face: not headless, so the module asks the installed factory for a device.
class WindowedFace final : public engine::IPlatformFace {
public:
    bool headless() const override { return false; }
    void PollEvents(std::vector<engine::InputEvent>&) override {}
    // A fixed step, independent of real time.
    double NextFrameTime(int) override { return 1.0 / 60.0; }
    engine::ScreenInfo screen() const override { return {}; }
    std::string systemLanguage() const override { return "English"; }
};

TEST(MixerAudioModule, WindowedRunsPlayThroughSdlMixerAndHeadlessOnesAreRecorded) {
    // This test does not use the fixture, so it chooses the driver itself.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The factory must be installed before the application is built, since its audio module picks
    // the device.
    UseMixerAudio();
    {
        engine::Application::Options o;
        o.face = std::make_unique<WindowedFace>();
        // The block ends this application before the second one is built, so Current refers to one
        // module at a time.
        engine::Application app(std::move(o));
        AudioModule* module = AudioModule::Current();
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->device().name(), "SDL_mixer");
        EXPECT_EQ(module->headless(), nullptr);
        auto* go = engine::GameObject::Create("Emitter");
        auto* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(Ramp("loop", 44100));
        source->SetLoop(true);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        source->Stop();
        EXPECT_FALSE(source->isPlaying());
    }
    {
        engine::Application::Options o;
        o.face = std::make_unique<engine::HeadlessFace>();
        engine::Application app(std::move(o));
        // The mixer factory is still installed here, so it is the headless face that decides.
        EXPECT_EQ(AudioModule::Current()->device().name(), "headless");
    }
    // The factory is static and outlives both applications; removing it keeps it from later tests
    // in the same program.
    AudioModule::SetDeviceFactory(nullptr);
}

}  // namespace
}  // namespace fw::audio
