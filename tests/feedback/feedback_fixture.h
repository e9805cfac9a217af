#pragma once
// A track's neighbours for the sound and vibration tests: the rider, the ride sphere, the play
// controller, the scene manager, the path mover, the finish payer and the screens' coordinator
// as stand-ins the test raises, a profile with the two switches, and the recording sound device
// and haptics facility of the headless engine.
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/screens/i_ui_coordinator.h"
#include "contracts/shell/i_user_config.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/headless_audio.h"
#include "platform/haptics/haptics.h"
#include "testkit/engine_fixture.h"
#include "testkit/race_fakes.h"
#include "testkit/ride_fakes.h"

#include <memory>
#include <string>

namespace fw::testing {

class FakeUserConfig : public engine::Behaviour, public IUserConfig {
public:
    // Writing these fields directly changes what the getters answer but raises no event, which
    // suits a switch set before a component starts. The setters below also tell components already
    // running.
    bool sound = true, taptic = true;

    engine::Event<bool>& ChangeSoundStatus() override { return soundChange; }
    engine::Event<bool>& ChangeVibroStatus() override { return vibroChange; }
    bool TapticIsActive() const override { return taptic; }
    bool SoundIsActive() const override { return sound; }
    int PlayerMoneyValue() const override { return 0; }
    int LevelFinishedId() const override { return 0; }
    bool IsRateUSiOSShowed() const override { return false; }
    int BicycleType() const override { return 0; }
    // The value is stored before the event goes out, so a handler that asks SoundIsActive()
    // already gets the new state. The event is raised even when the value stays the same.
    void SetSoundActiveStatus(bool isActive) override {
        sound = isActive;
        soundChange.Invoke(this, sound);
    }
    void SetVibroActiveStatus(bool isActive) override {
        taptic = isActive;
        vibroChange.Invoke(this, taptic);
    }

private:
    engine::Event<bool> soundChange, vibroChange;
};

class FakeCoordinator : public engine::Behaviour, public IUICoordinator {
public:
    engine::Event<>& LoadedBonusDebreifing() override { return bonusWin; }
    engine::Event<>& LoadedDebreifing() override { return win; }
    engine::Event<> bonusWin, win;
};

class FakeFinishCoins : public engine::Behaviour, public IFinishCoinsSystem {
public:
    engine::Event<FinishCoinsSystemArgs>& AmountChange() override { return change; }
    engine::Event<FinishCoinsLoadedArgs>& AmountLoad() override { return load; }
    engine::Event<FinishCoinsSystemArgs>& AmountCurrentLevelChange() override { return level; }
    engine::Event<FinishCoinsClaimArgs>& ClaimPlate() override { return claim; }
    engine::Event<FinishCoinsSystemReadyArgs>& Ready() override { return ready; }
    int Amount() const override { return 0; }
    int AmountCurrentLevel() const override { return 0; }

    engine::Event<FinishCoinsSystemArgs> change, level;
    engine::Event<FinishCoinsLoadedArgs> load;
    engine::Event<FinishCoinsClaimArgs> claim;
    engine::Event<FinishCoinsSystemReadyArgs> ready;
};

class FeedbackTest : public EngineTest {
public:
    void SetUp() override {
        // The base comes first: Make and the current audio and haptics modules below are used only
        // after it has set the engine up.
        EngineTest::SetUp();
        audio::AudioListener::SetVolume(1.0f);
        audio::AudioListener::SetPause(false);
        device = audio::AudioModule::Current()->headless();
        haptics = haptics::Haptics::Current();
        auto* services = Make("Services");
        profile = services->AddComponent<FakeUserConfig>();
        play = services->AddComponent<FakePlayController>();
        scenes = services->AddComponent<FakeSceneManager>();
        coordinator = services->AddComponent<FakeCoordinator>();
        finishCoins = services->AddComponent<FakeFinishCoins>();
        // The player and the sphere share one object and each has its own ground and ramp events,
        // so a test must raise the one its component listens to.
        auto* rig = Make("Rig");
        player = rig->AddComponent<FakePlayer>();
        sphere = rig->AddComponent<FakeTrackSphere>();
        mover = Make("Mover")->AddComponent<FakeMover>();
    }
    void TearDown() override {
        // Undone here too, or a test that changed the static listener would pass its volume or
        // pause on to the next one.
        audio::AudioListener::SetVolume(1.0f);
        audio::AudioListener::SetPause(false);
        EngineTest::TearDown();
    }

    // A silent clip of that length, as the engine would load it.
    static std::shared_ptr<audio::AudioClip> Clip(const std::string& name, double seconds) {
        audio::WavData w;
        // At 1000 samples a second one sample is a millisecond, so a clip of 2.0 seconds holds
        // 2000 zeros.
        w.frequency = 1000;
        w.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
        return std::make_shared<audio::AudioClip>(name, std::move(w));
    }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float Now() const { return static_cast<float>(app->clock().time); }

    // Null until SetUp fills them; the test borrows these objects and does not delete them.
    audio::HeadlessAudio* device = nullptr;
    haptics::Haptics* haptics = nullptr;
    FakeUserConfig* profile = nullptr;
    FakePlayController* play = nullptr;
    FakeSceneManager* scenes = nullptr;
    FakeCoordinator* coordinator = nullptr;
    FakeFinishCoins* finishCoins = nullptr;
    FakePlayer* player = nullptr;
    FakeTrackSphere* sphere = nullptr;
    FakeMover* mover = nullptr;
};

}  // namespace fw::testing
