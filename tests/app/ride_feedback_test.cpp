// The race heard and felt as a player meets it: the real start chain, main scene and first track
// ridden by the autopilot. With both switches on, the ride starts clips and logs its vibrations
// (landings, knock-offs, the plate and the finish); with both switched off in the profile and the
// sound player (as the settings panel does, stored before the run), no clip starts and nothing
// vibrates.
#include "testkit/game_boot_fixture.h"

#include "app/autopilot.h"
#include "app/autostart.h"
#include "contracts/shell/i_level_controller.h"
#include "feedback/audio/audio_mrg.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/headless_audio.h"
#include "platform/haptics/haptics.h"
#include "shell/bootstrap/game.h"
#include "shell/level/level_controller.h"
#include "shell/profile/user_config.h"

#include <optional>

namespace fw {
namespace {

using haptics::HapticKind;

class RideFeedbackTest : public testing::GameBootTest {
public:
    static constexpr float kRideBound = 90.0f;
    // Game time by which a skilled ride has jumped, landed and knocked rivals off.
    static constexpr float kIntoTheRide = 20.0f;

    void SetUp() override {
        GameBootTest::SetUp();
        audio::AudioListener::SetVolume(1.0f);
    }
    void TearDown() override {
        connections.clear();
        audio::AudioListener::SetVolume(1.0f);
        AudioMrg::isSoundActive = AudioMrg::isVibrateActive = true;
        GameBootTest::TearDown();
    }

    // Rides the first track to its end, or for `seconds` of game time; true when it finished.
    bool Ride(float seconds = kRideBound) {
        EXPECT_TRUE(app->sceneManager().LoadScene(0));
        for (const char* name : {"Autostart", "Autopilot"}) {
            auto* go = Make(name);
            app->sceneManager().DontDestroyOnLoad(go);
            if (std::string(name) == "Autostart")
                go->AddComponent<Autostart>();
            else
                go->AddComponent<Autopilot>()->SetSkill(1.0f);
        }
        while (!completed && app->clock().time < seconds) {
            Frames(1);
            if (level) continue;
            level = engine::FindObjectOfType<ILevelController>();
            if (level)
                connections.push_back(level->LevelComplete().Add(
                    [this](void*, const LevelArgs&) { completed = true; }));
        }
        if (completed) Frames(90);  // the win screen's time
        return completed;
    }

    engine::Ref<ILevelController> level;
    bool completed = false;
    std::vector<engine::ScopedConnection> connections;
};

TEST_F(RideFeedbackTest, ARideIsHeardAndItsVibrationsAreLogged) {
    testing::LogCapture log;
    ASSERT_TRUE(Ride());
    auto* device = audio::AudioModule::Current()->headless();
    for (const char* clip : {"bgm", "ambient", "ground"})
        EXPECT_GE(device->PlayCount(clip), 1) << clip;
    auto* haptics = haptics::Haptics::Current();
    EXPECT_GE(haptics->Count(HapticKind::HeavyImpact), 2) << "knock-offs and the plate";
    EXPECT_GE(haptics->Count(HapticKind::LightImpact), 4) << "the finish pulses";
    if (engine::Log::kDevelopment) {
        EXPECT_TRUE(log.Contains("TAPTIC Player_Finish"));
        EXPECT_GE(log.Count("[Haptics] "), static_cast<int>(haptics->events().size()));
    }
}

TEST_F(RideFeedbackTest, WithBothSwitchesOffNoClipStartsAndNothingVibrates) {
    app->prefs().SetInt(UserConfig::keySoundIsActive, 0);
    app->prefs().SetInt(UserConfig::keyTapticIsActive, 0);
    app->prefs().SetInt(AudioMrg::keyIsSoundActive, 0);
    app->prefs().SetInt(AudioMrg::keyIsVibrateActive, 0);
    // Well into the ride: past the start, the first jumps and the first knock-offs.
    Ride(kIntoTheRide);
    ASSERT_TRUE(level);
    EXPECT_EQ(audio::AudioModule::Current()->headless()->PlayCount(), 0);
    EXPECT_GT(audio::AudioModule::Current()->VirtualCount(), 0) << "the sounds run unheard";
    EXPECT_TRUE(haptics::Haptics::Current()->events().empty());
}

}  // namespace
}  // namespace fw
