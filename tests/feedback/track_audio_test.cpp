// The track's sounds: the mixer obeys the sound switch and the adverts, a playing emitter is not
// restarted, the knock sounds alternate their emitters and follow the EnemySound decision, the
// rider's loops follow the ground, placed sounds are heard from the listener, and the lightning
// flashes the sky with thunder until a win screen is up.
#include "contracts/liveops/decision.h"
#include "contracts/liveops/i_remote_config.h"
#include "feedback/track/ambient_audio_controller.h"
#include "feedback/track/audio_manager.h"
#include "feedback/track/blink_controller.h"
#include "feedback/track/enemy_audio_controller.h"
#include "feedback/track/finish_plate_audio_controller.h"
#include "feedback/track/player_audio_controller.h"
#include "feedback/track/ramp_audio_controller.h"
#include "feedback_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/transform.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fw::testing {
namespace {

using audio::AudioSource;

class TrackAudioTest : public FeedbackTest {
public:
    // Makes a source that stays silent until told to play, so the device's list holds just the
    // starts a test or its component asked for. The clip may be null when the component picks one
    // itself, as the knock emitters do.
    AudioSource* Emitter(const std::string& name, std::shared_ptr<audio::AudioClip> clip,
                         bool loop = false) {
        auto* s = Make(name)->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        return s;
    }
    // MakeManager must have run first, as the mixer is null until then.
    float MixerDb() const {
        float db = 0.0f;
        mixer->GetFloat("TrackVolume", db);
        return db;
    }
    AudioManager* MakeManager() {
        mixer = std::make_shared<audio::AudioMixer>("Track");
        // The name exposed here must match the manager's audioMixerVolumeKey and the name MixerDb
        // reads, or the three would not speak of the same volume.
        mixer->ExposeParameter("TrackVolume", mixer->master());
        AudioManager* m = nullptr;
        {
            // Scene data is in place before the manager wakes, as in a built track.
            engine::AwakeSuspension building;
            // The suspension lasts until the closing brace, so the mixer and the key are both set
            // by the time the manager wakes. The frame below has to stay outside that scope.
            m = Make("Sound")->AddComponent<AudioManager>();
            m->master = mixer;
            m->audioMixerVolumeKey = "TrackVolume";
        }
        Frames(1);
        return m;
    }
    // The clips the device started, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        for (const auto& e : device->Plays()) out.push_back(e.clip);
        return out;
    }

    std::shared_ptr<audio::AudioMixer> mixer;
};

TEST_F(TrackAudioTest, TheMixerFollowsTheSoundSwitchAndStaysSilentAfterAnAdvertWithItOff) {
    AudioManager* manager = MakeManager();
    EXPECT_FLOAT_EQ(MixerDb(), AudioManager::kHeardDb);
    manager->OnAdOpen();
    EXPECT_FLOAT_EQ(MixerDb(), AudioManager::kMutedDb);
    manager->OnAdClose();
    EXPECT_FLOAT_EQ(MixerDb(), AudioManager::kHeardDb);

    profile->SetSoundActiveStatus(false);
    EXPECT_FLOAT_EQ(MixerDb(), AudioManager::kMutedDb);
    // The same open and close as above, now with the switch off: closing has to return to what the
    // switch says, not simply to the heard level.
    manager->OnAdOpen();
    manager->OnAdClose();
    EXPECT_FLOAT_EQ(MixerDb(), AudioManager::kMutedDb) << "an advert does not switch sound on";
    profile->SetSoundActiveStatus(true);
    EXPECT_FLOAT_EQ(MixerDb(), AudioManager::kHeardDb);
}

TEST_F(TrackAudioTest, AFullScreenAdvertMutesTheTrackWhileItIsUp) {
    MakeManager();
    // Goes through the publisher's overlay instead of calling OnAdOpen, so it also covers the link
    // between the overlay and the manager.
    sdk::PublisherSdk::Get().Overlay().ShowFullScreen("pause", sdk::PlaceKind::Interstitial, 5.0f,
                                                      0.0f, nullptr);
    EXPECT_FLOAT_EQ(MixerDb(), AudioManager::kMutedDb);
    sdk::PublisherSdk::Get().Overlay().CloseButton()->onClick.Invoke(nullptr);
    // Confirms that the button really took the advert down, so the volume checked next belongs to
    // a closed advert.
    EXPECT_FALSE(sdk::PublisherSdk::Get().Overlay().IsFullScreenShowing());
    EXPECT_FLOAT_EQ(MixerDb(), AudioManager::kHeardDb);
}

TEST_F(TrackAudioTest, WithTheSoundOffInTheProfileTheTrackStartsNoClip) {
    // Set before the manager exists, so the mute comes from the profile it finds and not from a
    // change event.
    profile->sound = false;
    MakeManager();
    AudioSource* wind = Emitter("Wind", Clip("wind", 2.0), true);
    // Routed through the muted mixer. The source then counts as playing while the device starts
    // nothing, which is why the two checks below differ.
    wind->SetOutputAudioMixerGroup(mixer->master());
    AudioManager::Play(wind);
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_EQ(device->PlayCount(), 0);
}

TEST_F(TrackAudioTest, PlayDoesNotRestartAPlayingEmitter) {
    AudioSource* ground = Emitter("Ground", Clip("ground", 2.0), true);
    AudioManager::Play(ground);
    Seconds(0.5f);
    AudioManager::Play(ground);
    EXPECT_EQ(device->PlayCount("ground"), 1);
    // Half a second in, the voice stands near 0.5; a restart would have put it back near 0. The
    // clip lasts two seconds, so the loop has not wrapped round yet.
    EXPECT_NEAR(device->voices().front().position, 0.5, 0.05);
    ground->Stop();
    AudioManager::Play(ground);
    EXPECT_EQ(device->PlayCount("ground"), 2) << "a silent one starts";
}

// Make here hides the fixture's Make, so objects are created through TrackAudioTest::Make. The
// choice of the default sound is a static flag that outlives a controller, so each Make sets it
// and TearDown clears it.
class KnockTest : public TrackAudioTest {
public:
    EnemyAudioController* Make(std::vector<std::shared_ptr<audio::AudioClip>> clips,
                               bool useDefault) {
        // Set before the controller starts in the frame below. A decision executed at that start
        // can still overrule it.
        IEnemyAudioController::UseDefaultSound = useDefault;
        auto* c = TrackAudioTest::Make("Knocks")->AddComponent<EnemyAudioController>();
        c->clips = std::move(clips);
        c->defaultClip = Clip("knock_default", 0.4);
        // The test keeps the same two emitters in a and b, so it can tell which one a knock used.
        // Each call makes a new pair.
        c->sourceA = a = Emitter("KnockA", nullptr);
        c->sourceB = b = Emitter("KnockB", nullptr);
        Frames(1);
        return c;
    }
    void TearDown() override {
        // Without this the static flag would carry over into the next test.
        IEnemyAudioController::UseDefaultSound = false;
        TrackAudioTest::TearDown();
    }
    AudioSource* a = nullptr;
    AudioSource* b = nullptr;
};

TEST_F(KnockTest, TwoKnocksInQuickSuccessionPlayOnTwoEmittersInTurn) {
    Make({Clip("knock", 0.8), nullptr, Clip("knock_bonk", 0.6)}, false);
    std::vector<AudioSource*> used;
    for (int i = 0; i < 4; ++i) {
        mover->KnockOff();
        // Knocks 0 and 2 are expected on the first emitter, 1 and 3 on the second. No frame passes
        // between them, so the earlier clips are still sounding.
        used.push_back(i % 2 == 0 ? a : b);
        EXPECT_TRUE(used.back()->isPlaying()) << "knock " << i;
    }
    EXPECT_TRUE(a->isPlaying() && b->isPlaying()) << "the first knock is not cut off";
    // The third knock returns to an emitter that is still busy and must start its clip all the
    // same. Four starts for four knocks show that none was skipped.
    EXPECT_EQ(device->PlayCount(), 4);
    for (const std::string& clip : Started())
        EXPECT_TRUE(clip == "knock" || clip == "knock_bonk") << clip << ": never the empty entry";
}

TEST_F(KnockTest, TheDefaultSoundPlaysForEveryKnockWhenTheDecisionChoseIt) {
    struct Case {
        bool useDefault;
        bool anyDefault;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        // Forgets the starts of the previous case, since the count below runs over the whole list.
        device->ClearEvents();
        auto* controller = Make({Clip("knock", 0.8), Clip("knock_smack", 0.7)}, c.useDefault);
        EXPECT_EQ(controller->MaxIndex(), 2);
        EXPECT_EQ(controller->UsesDefaultSound(), c.useDefault);
        for (int i = 0; i < 6; ++i) mover->KnockOff();
        int defaults = 0;
        // The comparison adds 1 for a match and 0 otherwise, so six knocks give six or none.
        for (const std::string& clip : Started()) defaults += clip == "knock_default";
        EXPECT_EQ(defaults, c.anyDefault ? 6 : 0) << "default " << c.useDefault;
        // Removed at once, before the next case. Left alive, the controller that uses the default
        // would hear the next six knocks too and add its own sounds to a count that has to be 0.
        engine::Object::DestroyImmediate(controller->gameObject());
    }
}

// The configured test's variant in force is executed when the controller starts.
class DefaultOn : public Decision {
public:
    // Writes the same static flag that Make sets, so the controller has to execute the decision
    // before it settles its choice.
    void Execute() override { IEnemyAudioController::UseDefaultSound = true; }
};
class OneTestConfig : public engine::Behaviour, public IRemoteConfig {
public:
    Decision* decision = nullptr;
    // Gives a decision for the knock test alone and null for any other id. Also null until a test
    // fills in the field, so a controller may find a config with nothing to execute.
    Decision* GetDecisionOf(AbTestId id) override {
        return id == AbTestId::EnemySound ? decision : nullptr;
    }
    std::optional<std::string> GetConfigOf(AbTestId) override { return {}; }
    std::optional<std::string> GetKeyOf(AbTestId) override { return {}; }
    std::vector<std::string> GetKeysOf(AbTestId) override { return {}; }
    void SetDebugKeyOf(AbTestId, const std::string&) override {}
    engine::Event<>& EventConfigUpdate() override { return update; }
    engine::Event<> update;
};

TEST_F(KnockTest, TheEnemySoundDecisionIsExecutedWhenTheControllerStarts) {
    auto* go = TrackAudioTest::Make("Config");
    // The config has to be in the scene before Make runs the frame in which the controller starts.
    auto* config = go->AddComponent<OneTestConfig>();
    config->decision = go->AddComponent<DefaultOn>();
    // Make passes false, so a true answer can only come from the decision.
    EXPECT_TRUE(Make({Clip("knock", 0.8)}, false)->UsesDefaultSound());
}

TEST_F(KnockTest, WithNoKnockSoundAndNoDefaultAKnockIsSilent) {
    // Make still fills in defaultClip. The knock is silent because the list is empty and the
    // default was not chosen.
    Make({}, false);
    mover->KnockOff();
    EXPECT_EQ(device->PlayCount(), 0);
    IEnemyAudioController::UseDefaultSound = true;
    Make({nullptr, nullptr}, true);
    mover->KnockOff();
    // Two empty entries do not matter once the default is chosen. The first controller is still
    // alive here, so a list of exactly one start also shows that it adds no sound of its own.
    EXPECT_EQ(Started(), std::vector<std::string>{"knock_default"});
}

TEST_F(TrackAudioTest, TheRiderRollsOnTheGroundRushesInTheAirAndThumpsOnLanding) {
    auto* rider = Make("Rider")->AddComponent<PlayerAudioController>();
    rider->groundAudioSource = Emitter("Ground", Clip("ground", 2.0), true);
    rider->bicycleAudioSource = Emitter("Air", Clip("air", 2.0), true);
    rider->landingAudioSource = Emitter("Landing", Clip("land", 0.4));
    rider->fallAudioSource = Emitter("Fall", Clip("crash", 1.2));
    // The full-speed volume of the rolling loop. The speed scales it: 20 of 40 m/s is a half, and
    // 0.8 times 0.5 gives the 0.4 expected below. The air loop keeps its initial volume and comes
    // to 0.5.
    rider->groundAudioSource->SetVolume(0.8f);
    rider->maxPlayerVelocity = 40.0f;
    Frames(1);

    // On the ground already, but play has not begun, so this event must start nothing.
    sphere->ground.Invoke(sphere, PlayerGroundArgs(true));
    EXPECT_EQ(device->PlayCount(), 0) << "nothing rolls before play starts";
    play->Play();
    sphere->speed.Invoke(sphere, VelocityChangeArgs(20.0f));
    EXPECT_FLOAT_EQ(rider->groundAudioSource->volume(), 0.4f) << "half speed, half the volume";
    EXPECT_FLOAT_EQ(rider->bicycleAudioSource->volume(), 0.5f);

    // The first contact after the start sets the wheels rolling without a thump, because the rider
    // has not been in the air since play began.
    sphere->ground.Invoke(sphere, PlayerGroundArgs(true));
    EXPECT_EQ(Started(), std::vector<std::string>{"ground"}) << "no landing from the start";
    sphere->ground.Invoke(sphere, PlayerGroundArgs(false));
    EXPECT_FALSE(rider->groundAudioSource->isPlaying());
    EXPECT_TRUE(rider->bicycleAudioSource->isPlaying());
    // A real landing: the air loop stops, the rolling starts again, and the thump comes after it
    // in the device's list.
    sphere->ground.Invoke(sphere, PlayerGroundArgs(true));
    EXPECT_FALSE(rider->bicycleAudioSource->isPlaying());
    EXPECT_EQ(Started(), (std::vector<std::string>{"ground", "air", "ground", "land"}));
    player->RaiseDie();
    EXPECT_EQ(Started().back(), "crash");
}

TEST_F(TrackAudioTest, RampAndPlateEmittersPlayOnTheirEvents) {
    auto* ramp = Emitter("Ramp", Clip("ramp", 0.7));
    // The controller is put on the emitter's own object and given no source, so it has to find the
    // one beside it.
    ramp->gameObject()->AddComponent<RampAudioController>();
    auto* plate = Emitter("Plate", Clip("plate", 1.3));
    plate->gameObject()->AddComponent<FinishPlateAudioController>();
    Frames(1);
    // The ramp sound follows the sphere's event, whereas the vibration tests raise the player's.
    sphere->ramp.Invoke(sphere);
    finishCoins->claim.Invoke(finishCoins, FinishCoinsClaimArgs(20, 0));
    EXPECT_EQ(Started(), (std::vector<std::string>{"ramp", "plate"}));
}

TEST_F(TrackAudioTest, APlacedSoundIsPannedToItsSideAndFallsWithDistance) {
    auto* ears = Make("Camera");
    // The listener stays at the origin without a turn, so x is to its side and z straight ahead.
    ears->AddComponent<audio::AudioListener>();
    auto* s = Emitter("Knock", Clip("knock", 5.0), true);
    s->SetSpatialBlend(1.0f);
    // Full volume up to 5 m, then 5 divided by the distance: 5/20 is 0.25 and 5/10 is 0.5, while 3
    // m stays at 1. Beyond 100 m nothing is heard.
    s->SetDistances(5.0f, 100.0f);
    struct Case {
        engine::Vector3 at;
        float gain, pan;
    };
    for (Case c : {Case{{3, 0, 0}, 1.0f, 1.0f}, Case{{-20, 0, 0}, 0.25f, -1.0f},
                   Case{{0, 0, 10}, 0.5f, 0.0f}}) {
        s->transform()->SetPosition(c.at);
        s->Play();
        ASSERT_EQ(device->voices().size(), 1u);
        EXPECT_NEAR(device->voices().front().gain, c.gain, 1e-3f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(device->voices().front().pan, c.pan, 1e-3f) << c.at.x << "," << c.at.z;
        // Stopped so that the next case again finds exactly one voice on the device.
        s->Stop();
    }
    // Out of hearing nothing starts; coming near, the sound comes in at its place.
    device->ClearEvents();
    // 150 m is past the 100 m limit. The source plays on unheard and its time keeps running, so
    // after a second it comes in near 1.0 and not from the beginning.
    s->transform()->SetPosition({0, 0, 150});
    s->Play();
    EXPECT_EQ(device->PlayCount(), 0);
    Seconds(1.0f);
    s->transform()->SetPosition({0, 0, 10});
    // Play is not called again. The frame lets the engine notice that the source is back within
    // hearing.
    Frames(1);
    ASSERT_EQ(device->PlayCount(), 1);
    EXPECT_NEAR(device->voices().front().position, 1.0, 0.05);
}

TEST_F(TrackAudioTest, LightningFlashesTheSkyWithThunderInTurnAndWithoutOnceTheWinScreenIsUp) {
    auto* weather = Make("Weather");
    auto* blink = weather->AddComponent<BlinkController>();
    blink->blinkSound = weather->AddComponent<AudioSource>();
    blink->blinkSound->SetPlayOnAwake(false);
    blink->blinkClips = {Clip("thunder_near", 0.5), Clip("thunder_far", 0.5)};
    // Equal ends take the chance out of the delay, so the frame counts below can be relied on.
    blink->randomRangeDelay = {1.0f, 1.0f};
    blink->animationSpeed = 4.0f;
    // Falls from 1 at time 0 to 0 at time 1, so a flash is brightest as it begins and then fades.
    blink->blinkCurve = tween::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(BlinkController::SkyExposure(), 1.0f);

    float brightest = 0.0f;
    // 140 frames are about 2.3 seconds, room for two flashes and for the sky to return to its
    // resting exposure of 1. The peak is caught frame by frame, as it is gone by the end.
    for (int i = 0; i < 140; ++i) {
        Frames(1);
        brightest = std::max(brightest, BlinkController::SkyExposure());
    }
    EXPECT_GT(brightest, 1.8f) << "the flash lights the sky up";
    EXPECT_FLOAT_EQ(BlinkController::SkyExposure(), 1.0f) << "and it goes back";
    // The second clip of the list sounds first and the turn then comes round to the first.
    EXPECT_EQ(Started(), (std::vector<std::string>{"thunder_far", "thunder_near"}));

    coordinator->win.Invoke(coordinator);
    EXPECT_TRUE(blink->IsDebreifingShow());
    // Reset, or the peak of the earlier flashes would satisfy the check below by itself. The 70
    // frames outlast the one-second delay, so another flash falls within them.
    brightest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        brightest = std::max(brightest, BlinkController::SkyExposure());
    }
    EXPECT_GT(brightest, 1.5f) << "the flashes go on";
    // Still the two thunders from before the win screen; the later flash added none.
    EXPECT_EQ(device->PlayCount(), 2) << "without thunder";
}

TEST_F(TrackAudioTest, TheAmbientWindStopsWhenAWinScreenComesUp) {
    auto* wind = Emitter("Ambient", Clip("ambient", 4.0), true);
    wind->gameObject()->AddComponent<AmbientAudioController>();
    Frames(1);
    // Started by hand, as the emitter does not play by itself. It loops, so it cannot have ended
    // on its own when the check finds it silent.
    wind->Play();
    // Raises the bonus win screen; the lightning test raises the ordinary one, so the two events
    // are both used.
    coordinator->bonusWin.Invoke(coordinator);
    EXPECT_FALSE(wind->isPlaying());
}

}  // namespace
}  // namespace fw::testing
