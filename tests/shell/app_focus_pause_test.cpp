// Leaving the game and coming back: the game stands still and is silent while away; a race that
// was on waits behind the pause panel, anything else carries on at once.
#include "shell/bootstrap/app_focus_pause.h"

#include "contracts/liveops/i_pause_view.h"
#include "platform/audio/audio_listener.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "shell/level/level_controller.h"
#include "shell/level/play_controller.h"
#include "shell/scenes/async_scenes_manager.h"
#include "testkit/startup_fixture.h"

namespace fw {
namespace {

class AppFocusPauseTest : public testing::StartupTest {
public:
    // The listener's volume outlives a test; each starts from full and leaves it so.
    void SetUp() override {
        StartupTest::SetUp();
        audio::AudioListener::SetVolume(1.0f);
    }
    void TearDown() override {
        audio::AudioListener::SetVolume(1.0f);
        StartupTest::TearDown();
    }
    // The main scene up and its first track loaded.
    void BootToTrack() {
        BootMainScene();
        auto* scenes = engine::FindObjectOfType<AsyncScenesManager>();
        ASSERT_NE(scenes, nullptr);
        for (int i = 0; i < 120 && ActiveScene() != "Track_01"; ++i) Frames(1);
        ASSERT_EQ(ActiveScene(), "Track_01");
        Frames(2);
        pause = engine::FindObjectOfType<IPauseView>(true);
        focus = engine::FindObjectOfType<AppFocusPause>();
        ASSERT_NE(pause, nullptr);
        ASSERT_NE(focus, nullptr);
    }
    void Away() {
        face->Queue({engine::InputEvent::Type::FocusLost});
        Frames(1);
    }
    void Back() {
        face->Queue({engine::InputEvent::Type::FocusGained});
        Frames(1);
    }

    IPauseView* pause = nullptr;
    AppFocusPause* focus = nullptr;
};

TEST_F(AppFocusPauseTest, ARaceWaitsBehindThePausePanelAndTheSoundComesBack) {
    BootToTrack();
    auto* play = engine::FindObjectOfType<PlayController>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->TryPlay());
    Frames(5);
    ASSERT_TRUE(focus->IsRaceOn());
    audio::AudioListener::SetVolume(0.8f);

    Away();
    EXPECT_TRUE(focus->IsAway());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(pause->IsShowing());
    Frames(30);  // the time away moves nothing
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    Back();
    EXPECT_FALSE(focus->IsAway());
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0.8f);
    // The player carries on from the panel.
    EXPECT_TRUE(pause->IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    pause->Close();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AppFocusPauseTest, OutsideARaceTheGameCarriesOnAtOnceOnReturn) {
    BootToTrack();
    ASSERT_FALSE(focus->IsRaceOn());
    engine::Time::SetTimeScale(1.0f);

    Away();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(pause->IsShowing());
    // Leaving twice in a row is one leave: the second does not save the paused state.
    Away();
    Back();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(pause->IsShowing());
}

}  // namespace
}  // namespace fw
