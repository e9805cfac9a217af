// The global sound player and its emitter pool: emitters go back to the pool once silent, swept
// at most once a frame; the first emitter holding a clip tells whether it plays; the two switches
// are stored and read back by the next run; with the sound off no clip starts at all.
#include "feedback/audio/audio_mrg.h"
#include "feedback/audio/audio_source_pool.h"
#include "feedback_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs.h"
#include "platform/sdk/publisher_sdk.h"

#include <gtest/gtest.h>

namespace fw::testing {
namespace {

class AudioPoolTest : public FeedbackTest {};

// Follows one emitter through the pool: handed out, silent, swept, handed out again. A sweep
// happens inside Play(), so the frame in which Play() is called decides what it finds.
TEST_F(AudioPoolTest, SilentEmittersReturnToThePoolAtTheFirstPlayOfALaterFrame) {
    AudioSourcePool pool(Make("Player")->transform());
    auto shortClip = Clip("short", 0.1);
    auto longClip = Clip("long", 5.0);
    audio::AudioSource* first = pool.Play(shortClip, false);
    audio::AudioSource* second = pool.Play(longClip, false);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "a playing emitter is not handed out twice";
    EXPECT_EQ(first->gameObject()->name(), "audio Source");
    EXPECT_EQ(pool.InUseCount(), 2);

    // Longer than the 0.1 s clip and far shorter than the 5 s one, so exactly one of the two
    // emitters is silent; it also moves on to a later frame, which permits a sweep.
    Seconds(0.3f);  // the short clip has ended, the long one plays on
    const int frame = engine::Time::frameCount();
    audio::AudioSource* third = pool.Play(longClip, false);
    EXPECT_EQ(third, first) << "the silent emitter is used again";
    EXPECT_EQ(pool.LastCheckFrame(), frame);
    // The sweep put the first emitter back and this Play() took it out again at once: two in use,
    // none idle.
    EXPECT_EQ(pool.InUseCount(), 2);
    EXPECT_EQ(pool.IdleCount(), 0);

    // Within one frame the list is swept once: an emitter that fell silent meanwhile waits.
    third->Stop();
    // The sweep of this frame is already spent, so the stopped emitter still counts as in use and
    // a new one has to be made: 2 + 1 = 3.
    audio::AudioSource* fourth = pool.Play(shortClip, false);
    EXPECT_NE(fourth, third);
    EXPECT_EQ(pool.InUseCount(), 3);
    Frames(1);
    // The sweep frees the stopped emitter and this call takes it again, 3 - 1 + 1 = 3. Without a
    // sweep it would be 4.
    pool.Play(shortClip, false);
    EXPECT_EQ(pool.InUseCount(), 3) << "swept in the next frame";
}

TEST_F(AudioPoolTest, TheFirstEmitterHoldingAClipTellsWhetherItPlays) {
    AudioSourcePool pool(Make("Player")->transform());
    auto clip = Clip("ding", 1.0);
    EXPECT_FALSE(pool.IsPlaying(clip)) << "nobody holds it";
    audio::AudioSource* a = pool.Play(clip, false);
    pool.Play(clip, true);
    EXPECT_TRUE(pool.IsPlaying(clip));
    a->Stop();
    EXPECT_FALSE(pool.IsPlaying(clip)) << "the first holder decides, though another plays";
    // Stop() is not limited to the first holder: the second emitter, still playing, is silenced
    // too, and the device is left without a voice.
    pool.Stop(clip);
    EXPECT_EQ(device->voices().size(), 0u);
}

class AudioMrgTest : public FeedbackTest {
public:
    // The frame lets the new manager start up before the test uses it. Calling this again within a
    // test stands for the next run of the game.
    AudioMrg* Boot() {
        auto* mrg = Make("AudioMrg")->AddComponent<AudioMrg>();
        Frames(1);
        return mrg;
    }
};

TEST_F(AudioMrgTest, TheSwitchesAreStoredAndTheNextRunReadsThem) {
    AudioMrg* first = Boot();
    EXPECT_TRUE(AudioMrg::isSoundActive) << "on in a fresh installation";
    EXPECT_EQ(IAudioMrg::Instance(), first);
    first->ToggleSound(false);
    first->ToggleVibrate(false);
    // The default of -1 keeps a key that was never written apart from a stored 0.
    EXPECT_EQ(app->prefs().GetInt(AudioMrg::keyIsSoundActive, -1), 0);
    EXPECT_EQ(app->prefs().GetInt(AudioMrg::keyIsVibrateActive, -1), 0);
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(IAudioMrg::Instance(), nullptr);

    // The switches are statics and keep their values when the manager is destroyed. Setting them
    // to true by hand means that the false seen after Boot() can only come from the preferences.
    AudioMrg::isSoundActive = AudioMrg::isVibrateActive = true;
    Boot();
    EXPECT_FALSE(AudioMrg::isSoundActive);
    EXPECT_FALSE(AudioMrg::isVibrateActive);
    EXPECT_EQ(audio::AudioListener::volume(), 0.0f);
    // Any stored value but 1 is off.
    app->prefs().SetInt(AudioMrg::keyIsSoundActive, 2);
    Boot();
    EXPECT_FALSE(AudioMrg::isSoundActive);
}

TEST_F(AudioMrgTest, WithTheSoundOffNoClipStartsAndSwitchedOnTheMusicComesIn) {
    AudioMrg* mrg = Boot();
    mrg->ToggleSound(false);
    mrg->PlaySound("getcoins");
    mrg->PlayBgm();
    // The two checks belong together: the manager counts the music as playing while the device has
    // been given no clip.
    EXPECT_EQ(device->PlayCount(), 0) << "the recording device shows no clip";
    EXPECT_TRUE(mrg->IsPlaying("bgm")) << "the music runs on unheard";
    Seconds(0.5f);
    mrg->ToggleSound(true);
    // Half a second has passed unheard, so the voice that starts now must stand near 0.5 s and not
    // at the beginning.
    ASSERT_EQ(device->PlayCount("bgm"), 1);
    for (const auto& v : device->voices()) {
        if (v.clip == "bgm") {
            EXPECT_NEAR(v.position, 0.5, 0.05) << "it comes in at its place";
        }
    }
    mrg->PlayBgm();
    EXPECT_EQ(device->PlayCount("bgm"), 1) << "a playing tune is not started twice";
}

TEST_F(AudioMrgTest, ThePhoneShakesOnlyWithTheVibrationOn) {
    AudioMrg* mrg = Boot();
    mrg->PhoneShock();
    // One call reaches both the haptics and the publisher SDK; after the switch is off the haptics
    // count must stay at 1.
    EXPECT_EQ(haptics->Count(haptics::HapticKind::PhoneShock), 1);
    EXPECT_EQ(sdk::PublisherSdk::Get().ShockCount(), 1);
    mrg->ToggleVibrate(false);
    mrg->PhoneShock();
    EXPECT_EQ(haptics->Count(haptics::HapticKind::PhoneShock), 1);
}

TEST_F(AudioMrgTest, MuteStopAndStopSoundActOnEveryEmitter) {
    AudioMrg* mrg = Boot();
    // An emitter of the test's own, not handed out by the manager, to show that muting and
    // stopping by clip name reach beyond the manager's pool.
    auto* own = Make("Emitter")->AddComponent<audio::AudioSource>();
    own->SetPlayOnAwake(false);
    own->SetClip(Clip("wind", 5.0));
    own->SetLoop(true);
    own->Play();
    mrg->PlaySound("getcoins");
    mrg->MuteSound();
    EXPECT_TRUE(own->mute());
    mrg->UnMuteSound();
    EXPECT_FALSE(own->mute());
    mrg->StopSound("wind");
    EXPECT_FALSE(own->isPlaying());
    // StopSound acts by name: stopping "wind" leaves the other clip running until StopAllSound.
    EXPECT_TRUE(mrg->IsPlaying("getcoins"));
    mrg->StopAllSound();
    EXPECT_FALSE(mrg->IsPlaying("getcoins"));
}

}  // namespace
}  // namespace fw::testing
