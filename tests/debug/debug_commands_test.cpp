// The game's debug commands on the game booted the way the program boots it (start chain, main
// scene, first track) with the debug tools: every command whose target exists does what it says
// to the real services and the stored profile; a screen command whose screen is not there says
// so; command-line lines wait for the first track and the lobby (a screen they open stays up),
// and a jump to a track loads it.
#include "testkit/game_boot_fixture.h"

#include "contracts/game/language_id.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/screens/i_bonus_screens.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_level_controller.h"
#include "debug/debug_tools.h"
#include "platform/console/debug_console.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "progression/collection/bicycles_dictionary.h"
#include "progression/collection/debug_panel.h"
#include "race/recovery/player_system.h"
#include "screens/bonus_results/bonus_debreifing_controller.h"
#include "screens/bonus_results/bonus_fail_controller.h"
#include "screens/framework/transition_controller.h"
#include "shell/level/level_controller.h"
#include "shell/profile/user_config.h"
#include "shell/profile/wallet.h"

#include <functional>
#include <string>

namespace fw {
namespace {

using console::DebugConsole;

// Boots the whole game for each test and drives it through the console. A test calls Boot() first,
// then feeds lines to Console().RunLine() and reads the effect from the preferences, the statics,
// the menu's controllers or the log. Lines that a test enqueues before Boot() are run by
// DebugTools during it.
class DebugCommandsTest : public testing::GameBootTest {
public:
    static constexpr float kBootBound = 60.0f;  // s of game time for the first track

    // These switches are statics and outlive the game object, so they are put back before the base
    // fixture takes the game down. Without this the fast position that the first test leaves on
    // would carry over into the next test of the same process.
    void TearDown() override {
        PlayerSystem::IsDebugFastPosition = false;
        DebugPanel::IsUnlockAllBicycles = false;
        DebugPanel::IsShowSpecialOffer = false;
        GameBootTest::TearDown();
    }

    // Boots the game with the debug tools and runs frames until the queued lines have run.
    void Boot() {
        // The ASSERT_ macros return from the function they stand in without a value, which is why
        // Boot is void.
        ASSERT_TRUE(app->sceneManager().LoadScene(0));
        auto* go = Make("DebugTools");
        // The start chain goes on to load further scenes; the tools must survive those loads to
        // reach the moment when the queue is run.
        app->sceneManager().DontDestroyOnLoad(go);
        tools = go->AddComponent<DebugTools>();
        while (!tools->ranQueued() && app->clock().time < kBootBound) Frames(1);
        // The loop ends either because the queue has run or because 60 s of game time are over;
        // this tells the two apart.
        ASSERT_TRUE(tools->ranQueued()) << "the first track never became ready";
    }
    // Looked up afresh on every call, and null while there is no IGame, so callers check the
    // result before they use it.
    IMenu* Menu() const {
        auto* game = engine::FindObjectOfType<IGame>();
        return game ? game->GetMenu() : nullptr;
    }
    DebugConsole& Console() { return DebugConsole::Get(); }

    engine::Ref<DebugTools> tools;
};

// One boot serves all the lines, and they build on each other: the order of the table is part of
// the test.
TEST_F(DebugCommandsTest, EveryCommandWhoseTargetExistsActsOnTheRealGame) {
    Boot();
    auto* bicycles = engine::FindObjectOfType<IBicyclesDictionary>();
    ASSERT_TRUE(bicycles);
    // The key is the prefix followed by the name of the current bicycle's type. It is built once,
    // before any command runs, so both BicycleUnlock lines are checked against the same key.
    const std::string trial = std::string(BicyclesDictionary::bicycleRVUnlockedPrefix) +
                              std::string(CycleIdName(bicycles->GetCurrentBicycle().BicycleType));
    // Reads the stored number and not a wallet object, so a case passes only when the money has
    // reached the preferences.
    auto coins = [] { return engine::PlayerPrefs::GetInt(Wallet::playerPrefsKey, 0); };
    // Falls back to English when there is no game or no text loader. The Russian line can
    // therefore not pass by the fallback, and it comes before the English one so that the switch
    // back is a real change.
    auto language = [] {
        auto* game = engine::FindObjectOfType<IGame>();
        return game && game->TextLoader() ? game->TextLoader()->Language() : LanguageId::English;
    };
    struct Case {
        const char* line;
        std::function<bool()> done;
    };
    // Taken after the boot, since the expected sums are relative to it and add up: 5000 after the
    // first line, 5000 + 250 = 5250 after the second.
    const int startCoins = coins();
    // TimeScale without a value must leave the 0.5 of the line before it, and the following line
    // restores 1 for the rest of the table. BicycleUnlock first removes the key, then stores 1
    // under it. ShowRemoteConfigsContent has no state to compare, so for it only the checks in the
    // loop count.
    const Case cases[] = {
        {"_Cheats/AddMoney MoneyAmount=5000", [&] { return coins() == startCoins + 5000; }},
        {"_Cheats/AddMoney MoneyAmount=250", [&] { return coins() == startCoins + 5250; }},
        {"_Cheats/TimeScale TimeScale=0.5", [] { return engine::Time::timeScale() == 0.5f; }},
        {"_Cheats/TimeScale", [] { return engine::Time::timeScale() == 0.5f; }},
        {"_Cheats/TimeScale TimeScale=1", [] { return engine::Time::timeScale() == 1.0f; }},
        {"_Cheats/PlayerSpawnCloseToFinish IsDebugSpawn=0",
         [] { return !PlayerSystem::IsDebugFastPosition; }},
        {"_Cheats/PlayerSpawnCloseToFinish IsDebugSpawn=1",
         [] { return PlayerSystem::IsDebugFastPosition; }},
        {"Language/Select Langauage languageId=Russian",
         [&] { return language() == LanguageId::Russian; }},
        {"Language/Select Langauage languageId=English",
         [&] { return language() == LanguageId::English; }},
        {"_Cheats/BicycleUnlock IsUnlock=0", [&] { return !engine::PlayerPrefs::HasKey(trial); }},
        {"_Cheats/BicycleUnlock IsUnlock=1",
         [&] { return engine::PlayerPrefs::GetInt(trial, 0) == 1; }},
        {"_Debug/ShowRemoteConfigsContent", [] { return true; }},
        {"_UI/Debreifing @ShowTransition",
         [&] {
             auto* cover = Menu() ? Menu()->GetController<TransitionController>() : nullptr;
             return cover && cover->IsActive();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new capture for each line, so that a console message is charged to the command that
        // caused it.
        testing::LogCapture log;
        EXPECT_TRUE(Console().RunLine(c.line));
        Frames(2);
        EXPECT_TRUE(c.done());
        // The console reports its complaints under this tag. The streamed text is evaluated only
        // when the check fails, and then the log holds at least the offending line, so back() has
        // something to return.
        EXPECT_FALSE(log.Contains("[DebugConsole]")) << log.lines().back();
    }
}

// Holds for whichever screens the booted scene has: each case notes whether the menu contains its
// controller, and the message is expected just when it does not.
TEST_F(DebugCommandsTest, AScreenCommandNamesTheScreenWhenItIsNotThereAndDoesNothingElse) {
    Boot();
    IMenu* menu = Menu();
    ASSERT_TRUE(menu);
    struct Case {
        const char* line;
        const char* screen;
        bool present;
    };
    // Presence is asked for here, once, before the first command has run, so no command can
    // influence what is expected of it.
    const Case cases[] = {
        {"_UI/Lobby isShow=1", "LobbyController", menu->ContainsController<ILobbyController>()},
        {"_UI/Fail isShow=1 track=3", "FailController",
         menu->ContainsController<IFailController>()},
        {"_UI/Debreifing isShow=1 place=2 knocks=7 track=9", "DebreifingController",
         menu->ContainsController<IDebreifingController>()},
        {"_UI/BonusDebreifing isShow=1 distance=500", "BonusDebreifingController",
         menu->ContainsController<IBonusDebreifingController>()},
        {"_UI/BonusFail isShow=1 distance=500", "BonusFailController",
         menu->ContainsController<IBonusFailController>()},
        {"_UI/BonusTrack isShow=1", "BonusTrackController",
         menu->ContainsController<IBonusTrackController>()},
        {"_UI/SpecialOffer isShow=1", "SpecialOfferController",
         menu->ContainsController<ISpecialOfferController>()},
        {"_UI/InGame bonusReward=30 @ShowBonusReward", "InGameController",
         menu->ContainsController<IInGameController>()},
    };
    // The lines carry places, distances and a bonus reward of 30, yet showing a screen must not
    // pay anything out; the stored coins are compared at the end.
    const int coins = engine::PlayerPrefs::GetInt(Wallet::playerPrefsKey, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing::LogCapture log;
        // True even for an absent screen: the line itself was understood, and the absence is
        // reported only in the log.
        EXPECT_TRUE(Console().RunLine(c.line));
        Frames(1);
        // Compares two booleans, so it fails both when the message is lacking for an absent screen
        // and when it appears for a present one.
        EXPECT_EQ(log.Contains(std::string("the screen ") + c.screen + " is missing"), !c.present);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Wallet::playerPrefsKey, 0), coins);
}

TEST_F(DebugCommandsTest, BonusScreenCommandsShowTheirTrackRewardAndDistanceAndHideAgain) {
    Boot();
    IMenu* menu = Menu();
    ASSERT_TRUE(menu);
    auto* game = engine::FindObjectOfType<IGame>();
    ASSERT_TRUE(game && game->TextLoader());
    const ITextLoader& texts = *game->TextLoader();
    // The concrete controllers are asked for, not their interfaces, because the test needs their
    // views to read the labels.
    auto* win = menu->GetController<BonusDebreifingController>();
    auto* fail = menu->GetController<BonusFailController>();
    ASSERT_TRUE(win && fail);
    struct Case {
        const char* show;
        const char* hide;
        BonusResultView* view;
        std::string caption;
        const char* distance;
    };
    // The expected captions come from the game's own text loader, so they hold in whatever
    // language is set. The win screen adds the track number 1 in colour markup, the fail screen
    // shows the bare header. Distances get a thousands separator: 1500 reads "1,500m", 750 stays
    // "750m".
    const Case cases[] = {
        {"_UI/BonusDebreifing isShow=1 distance=1500", "_UI/BonusDebreifing isShow=0",
         win->GetView(), texts.Get(TextId::BonusTrackNumber) + " [FFC500]1[-]", "1,500m"},
        {"_UI/BonusFail isShow=1 distance=750", "_UI/BonusFail isShow=0", fail->GetView(),
         texts.Get(TextId::BonusTrackHeader), "750m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        ASSERT_TRUE(c.view);
        EXPECT_TRUE(Console().RunLine(c.show));
        Frames(2);
        EXPECT_TRUE(c.view->gameObject()->activeSelf());
        EXPECT_EQ(c.view->TrackLabel()->Text(), c.caption);
        // Neither command names a reward, so the 200 is the screen's own and is the same for
        // winning and failing.
        EXPECT_EQ(c.view->RewardLabel()->Text(), "200");
        EXPECT_EQ(c.view->DistanceLabel()->Text(), c.distance);
        EXPECT_TRUE(Console().RunLine(c.hide));
        // Hiding gets 60 frames where showing got 2: the view need not be inactive at once, only
        // by the end of them.
        Frames(60);
        EXPECT_FALSE(c.view->gameObject()->activeSelf());
    }
}

TEST_F(DebugCommandsTest, AScreenOpenedFromTheCommandLineStaysUpOverTheLobbyOfTheStart) {
    // The lobby closes every result screen as it opens after the first track's loading cover.
    Console().Enqueue("_UI/BonusDebreifing isShow=1 distance=1500");
    Boot();
    // Boot() returns as soon as the queued line has run; these frames let the lobby finish
    // opening, which is when it could close the result screen.
    Frames(120);
    IMenu* menu = Menu();
    ASSERT_TRUE(menu);
    auto* lobby = menu->GetController<ILobbyController>();
    auto* win = menu->GetController<BonusDebreifingController>();
    ASSERT_TRUE(lobby && win);
    // Without an open lobby the next check would prove nothing, as the screen would not yet have
    // been put to the test.
    EXPECT_TRUE(lobby->IsActive());
    EXPECT_TRUE(win->IsActive());
    EXPECT_EQ(win->GetView()->DistanceLabel()->Text(), "1,500m");
}

// The refused line is queued first, which also shows that it does not keep the next one from
// running.
TEST_F(DebugCommandsTest, CommandLineLinesRunOnceTheFirstTrackIsReadyAndGotoTrackLoadsIt) {
    Console().Enqueue("_Cheats/GotoTrack TrackId=0");
    Console().Enqueue("_Cheats/GotoTrack TrackId=3");
    // Must exist before Boot(), because the queued lines run and write their messages in there.
    testing::LogCapture log;
    Boot();
    EXPECT_TRUE(log.Contains("TrackId 0 is no level"));
    // A jump to track 3 is stored as level 2 finished, 3 - 1, so that 3 is the next one to open.
    // The default of -1 shows a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UserConfig::keyFinishedLevelId, -1), 2);
    if (engine::Log::kDevelopment) {
        EXPECT_TRUE(log.Contains("Setup finishedLevelId: 2, and open next track."));
    }
    auto* level = engine::FindObjectOfType<ILevelController>();
    ASSERT_TRUE(level);
    // The command has run by now but its load has not gone through yet, so the controller still
    // reports the track of the start.
    EXPECT_EQ(level->CurrentLevelId(), 1) << "the first track was loaded before";
    engine::Ref<ILevelController> held(level);
    bool loaded = false;
    // Waits for both signs, the scene having been seen and the controller reporting 3, without
    // assuming which comes first; once set, loaded stays set. The limit of 120 s counts from the
    // start of the clock, so the boot's time is part of it. The reference is tested before each
    // use, as a load may take the controller away.
    while (!(loaded && held && held->CurrentLevelId() == 3) && app->clock().time < 2 * kBootBound) {
        Frames(1);
        for (engine::Scene* s : app->sceneManager().LoadedScenes())
            loaded |= s->name() == "Track_03";
    }
    EXPECT_TRUE(loaded);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->CurrentLevelId(), 3);
}

}  // namespace
}  // namespace fw
