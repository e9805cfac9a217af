// The in-game screen's hand-over at the end of a ride, from the rider's own events: the level's
// clear or fail reported to the ads manager (and so to the publisher), the InterFirst test run,
// the "fail" sound, and the result screen of an ordinary or a bonus track with its values.
// The result screens are small stand-ins of their contracts here.
#include "contracts/feedback/i_audio_mrg.h"
#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/screens/i_bonus_screens.h"
#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_user_config.h"
#include "liveops/config/remote_config.h"
#include "platform/game_object.h"
#include "platform/sdk/publisher_sdk.h"
#include "screens/bonus_results/bonus_debreifing_controller.h"
#include "screens/bonus_results/bonus_fail_controller.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/results/debreifing_controller.h"
#include "screens/results/fail_controller.h"
#include "testkit/ride_fakes.h"
#include "testkit/startup_fixture.h"

#include <string>
#include <vector>

namespace fw {
namespace {

class FakeWin : public IController, public IDebreifingController {
public:
    void ShowView() override {}
    void HideView() override {}
    void Release() override {}
    IDebreifingController& SetTrack(int v) override { return Note("track", v); }
    IDebreifingController& SetPlace(int v) override { return Note("place", v); }
    IDebreifingController& SetKnocks(int v) override { return Note("knocks", v); }
    IDebreifingController& SetReward(int v) override { return Note("reward", v); }
    void Show() override { calls.push_back("show"); }
    void Hide() override {}
    engine::Event<>& Load() override { return load; }
    void SetWallet(IWallet*) override {}
    void SetFinishCoinsSystem(IFinishCoinsSystem*) override {}

    // Appends the setter's name and value, so SetTrack(12) leaves "track 12", and returns the
    // object itself so that the caller can chain setters. The list keeps the order of the calls,
    // which the tests compare.
    IDebreifingController& Note(const char* what, int v) {
        calls.push_back(std::string(what) + " " + std::to_string(v));
        return *this;
    }
    std::vector<std::string> calls;
    engine::Event<> load;
};

// Records the track and the opening only; the dependencies it is given are dropped, since no test
// lets this screen act on them.
class FakeFail : public IController, public IFailController {
public:
    void ShowView() override {}
    void HideView() override {}
    void Release() override {}
    IFailController& SetTrack(int v) override {
        calls.push_back("track " + std::to_string(v));
        return *this;
    }
    void Show() override { calls.push_back("show"); }
    void Hide() override {}
    void RestartLevel() override {}
    void SetLevelController(ILevelController*) override {}
    void SetSceneManager(ISceneManager*) override {}
    void SetPlayController(IPlayController*) override {}
    void SetFinishPlateContainer(IFinishPlateContainer*) override {}
    std::vector<std::string> calls;
};

// Counts openings and ignores the values, because its test is about when the screen opens, not
// what it shows.
class FakeBonusWin : public IController, public IBonusDebreifingController {
public:
    void ShowView() override {}
    void HideView() override {}
    void Release() override {}
    void Show() override { ++shown; }
    void Hide() override {}
    engine::Event<>& Load() override { return load; }
    IBonusDebreifingController& SetTrack(int) override { return *this; }
    IBonusDebreifingController& SetDistance(int) override { return *this; }
    IBonusDebreifingController& SetReward(int) override { return *this; }
    void SetBonusBonusTrackRewardCounter(IBonusBonusTrackRewardCounter*) override {}
    void SetFinishCoinsSystem(IFinishCoinsSystem*) override {}
    void SetLevelController(ILevelController*) override {}
    void SetWallet(IWallet*) override {}
    int shown = 0;
    engine::Event<> load;
};

class FakeBonusFail : public IController, public IBonusFailController {
public:
    void ShowView() override {}
    void HideView() override {}
    void Release() override {}
    IBonusFailController& SetTrack(int v) override { return Note("track", v); }
    // The text overload is recorded as "caption ...", so a test can tell it from the numeric one,
    // which leaves "track ...".
    IBonusFailController& SetTrack(const std::string& caption) override {
        calls.push_back("caption " + caption);
        return *this;
    }
    IBonusFailController& SetDistance(int v) override { return Note("distance", v); }
    IBonusFailController& SetReward(int v) override { return Note("reward", v); }
    void Show() override { calls.push_back("show"); }
    void Hide() override {}
    void SetLevelController(ILevelController*) override {}
    void SetBonusTrackCounter(IBonusTrackCounter*) override {}
    void SetSceneManager(ISceneManager*) override {}
    void SetWallet(IWallet*) override {}
    void SetPlayController(IPlayController*) override {}
    void SetFinishPlateContainer(IFinishPlateContainer*) override {}
    IBonusFailController& Note(const char* what, int v) {
        calls.push_back(std::string(what) + " " + std::to_string(v));
        return *this;
    }
    std::vector<std::string> calls;
};

class FakeRewardCounter : public engine::Behaviour, public IBonusBonusTrackRewardCounter {
public:
    engine::Event<BonusTrackRewardCounterArgs>& UpdateValues() override { return update; }
    // The fractions here and in RewardAmount are above one half on purpose: cutting gives 123 and
    // 98, rounding would give 124 and 99, so the bonus crash test can tell the two apart.
    float Distance() const override { return 123.6f; }
    float RewardAmount() const override { return 98.9f; }
    float FullDistance() const override { return 900.0f; }
    engine::Event<BonusTrackRewardCounterArgs> update;
};

// Reports amounts of zero, so a payout can reach the win screen only when a test raises an event.
// The events are members returned by reference: the screen's subscription and the test's Invoke
// must meet in the same object.
class FakeCoins : public engine::Behaviour, public IFinishCoinsSystem {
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

// Keeps the names of the sounds played, in order, and leaves out the flag passed with them.
class RecordingAudio : public IAudioMrg {
public:
    void PlaySound(const std::string& name, bool) override { played.push_back(name); }
    void StopSound(const std::string&) override {}
    bool IsPlaying(const std::string&) const override { return false; }
    void PlayBgm() override {}
    void MuteSound() override {}
    void UnMuteSound() override {}
    void StopAllSound() override {}
    void PhoneShock() override {}
    void ToggleSound(bool) override {}
    void ToggleVibrate(bool) override {}
    std::vector<std::string> played;
};

class InGameHandOverTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        BootMainScene();
        // The debug keys and the flag below are static, so each test starts by putting them into a
        // known state.
        RemoteConfig::ClearDebugKeys();
        IUserConfig::IsInterstitialShowingAtFirstTrack = false;
        Menu* menu = GetMenu();
        ASSERT_NE(menu, nullptr);
        hud = menu->GetController<InGameController>();
        // The real result screens make way for stand-ins that record what they are handed.
        testing::SetAside<DebreifingController>(*menu);
        testing::SetAside<FailController>(*menu);
        testing::SetAside<BonusDebreifingController>(*menu);
        testing::SetAside<BonusFailController>(*menu);
        // The hand-over looks screens up by their contract, and the look-up takes the first match.
        // With the real screens set aside, these are the ones it finds.
        win = menu->Create<FakeWin>();
        fail = menu->Create<FakeFail>();
        bonusWin = menu->Create<FakeBonusWin>();
        bonusFail = menu->Create<FakeBonusFail>();
        auto* go = engine::GameObject::Create("Race stand-ins");
        player = go->AddComponent<testing::FakePlayer>();
        level = go->AddComponent<testing::FakeLevelController>();
        reward = go->AddComponent<FakeRewardCounter>();
        coins = go->AddComponent<FakeCoins>();
        // This number comes back in the tests as the label "level_12" and as "track 12".
        level->levelId = 12;
        hud->SetPlayer(player);
        hud->SetLevelController(level);
        hud->SetBonusBonusTrackRewardCounter(reward);
        hud->SetFinishCoinsSystem(coins);
        // Instance() gives access to the shared pointer itself, which now points at a member of
        // this fixture and must be cleared before the fixture goes away.
        IAudioMrg::Instance() = &audio;
        Frames(2);
    }
    // Undoes the static state before the base tears the game down: the audio pointer, the debug
    // keys and the interstitial flag would otherwise reach the next test.
    void TearDown() override {
        IAudioMrg::Instance() = nullptr;
        RemoteConfig::ClearDebugKeys();
        IUserConfig::IsInterstitialShowingAtFirstTrack = false;
        StartupTest::TearDown();
    }
    // Counts the analytics records of kind "publisher" whose name and label both match. No match
    // gives 0, so the tests can check for "exactly once" as well as for "not at all".
    int Published(const std::string& name, const std::string& label) const {
        int n = 0;
        for (const auto& r : app->Module<sdk::PublisherSdk>().Analytics().Records())
            if (r["kind"] == "publisher" && r["name"] == name && r["label"] == label) ++n;
        return n;
    }

    InGameController* hud = nullptr;
    FakeWin* win = nullptr;
    FakeFail* fail = nullptr;
    FakeBonusWin* bonusWin = nullptr;
    FakeBonusFail* bonusFail = nullptr;
    testing::FakePlayer* player = nullptr;
    testing::FakeLevelController* level = nullptr;
    FakeRewardCounter* reward = nullptr;
    FakeCoins* coins = nullptr;
    RecordingAudio audio;
};

TEST_F(InGameHandOverTest, AFinishClearsTheLevelAndOpensTheWinScreenWithTheRace) {
    // SetUp left the flag false, so finding it true below shows that the enabled variant was
    // applied during this test.
    RemoteConfig::SetDebugKey(AbTestId::InterFirst, "enabled");
    hud->Show().ShowPlace(true).ShowSpeedometer(true);
    player->RaiseFinish();
    EXPECT_EQ(Published("FinishLevel", "level_12"), 1);
    // The InterFirst test ran: its enabled variant allows the first track's interstitials.
    EXPECT_TRUE(IUserConfig::IsInterstitialShowingAtFirstTrack);
    // The values must arrive before the screen opens. No reward is in the list yet, as it follows
    // with the coins event.
    EXPECT_EQ(win->calls, (std::vector<std::string>{"track 12", "place 1", "knocks 0", "show"}));
    // The plate's payout goes on to the win screen.
    coins->level.Invoke(coins, FinishCoinsSystemArgs(150));
    EXPECT_EQ(win->calls.back(), "reward 150");
    // About 0.67 s, enough for the slides and fades to end; an element being hidden stays active
    // until its slide is over.
    Frames(40);
    auto* view = hud->GetView();
    EXPECT_TRUE(view->coinsRef->gameObject()->activeSelf());
    EXPECT_FALSE(view->placeRef->gameObject()->activeSelf());
    EXPECT_FALSE(view->speedometerRef->gameObject()->activeSelf());
    EXPECT_TRUE(hud->IsActive());
}

TEST_F(InGameHandOverTest, ABonusFinishShowsTheBonusWinScreenThreeSecondsLater) {
    // Decides which pair of result screens is used; it also makes the published label "bonus_1"
    // instead of one built from level id 12.
    level->isBonusTrack = true;
    hud->Show();
    player->RaiseFinish();
    EXPECT_EQ(Published("FinishLevel", "bonus_1"), 1);
    // The in-game screen closes at once, while the bonus win screen is still to come.
    EXPECT_FALSE(hud->IsActive());
    Frames(170);  // 2.83 s
    EXPECT_EQ(bonusWin->shown, 0);
    // 170 + 20 = 190 frames, or 3.17 s at 60 frames per second, so the three-second mark falls
    // between the two checks with a margin on both sides.
    Frames(20);
    EXPECT_EQ(bonusWin->shown, 1);
    EXPECT_TRUE(win->calls.empty());
}

TEST_F(InGameHandOverTest, ACrashFailsTheLevelPlaysTheFailSoundAndOpensTheFailScreen) {
    hud->Show();
    player->RaiseDie();
    EXPECT_EQ(Published("FailLevel", "level_12"), 1);
    EXPECT_EQ(audio.played, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(fail->calls, (std::vector<std::string>{"track 12", "show"}));
    // An ordinary crash must leave the bonus screen untouched; the bonus test checks the reverse.
    EXPECT_TRUE(bonusFail->calls.empty());
}

TEST_F(InGameHandOverTest, ABonusCrashHandsTheDistanceAndTheRewardToTheBonusFailScreen) {
    level->isBonusTrack = true;
    hud->Show();
    player->RaiseDie();
    EXPECT_EQ(Published("FailLevel", "bonus_1"), 1);
    EXPECT_FALSE(hud->IsActive());
    // The track is the bonus number 1, not level id 12. The counter's 123.6 and 98.9 arrive cut to
    // whole numbers, and every value is set before the screen opens.
    EXPECT_EQ(bonusFail->calls,
              (std::vector<std::string>{"track 1", "distance 123", "reward 98", "show"}));
    EXPECT_TRUE(fail->calls.empty());
}

TEST_F(InGameHandOverTest, AHiddenScreenHandsNothingOver) {
    hud->Show();
    // Showing first matters: it proves that Hide ends the handling that a shown screen does, which
    // a screen never shown could not prove.
    hud->Hide();
    player->RaiseFinish();
    player->RaiseDie();
    EXPECT_TRUE(win->calls.empty());
    EXPECT_TRUE(fail->calls.empty());
    EXPECT_EQ(Published("FinishLevel", "level_12"), 0);
}

TEST_F(InGameHandOverTest, WithoutTheResultScreensTheRideEndsWithAWarningOnly) {
    Menu* menu = GetMenu();
    menu->ReleaseController<FakeWin>();
    menu->ReleaseController<FakeFail>();
    hud->Show();
    testing::LogCapture log;
    player->RaiseFinish();
    // An ordinary finish leaves the in-game screen active, so the same showing also handles the
    // death and looks for the fail screen.
    player->RaiseDie();
    EXPECT_TRUE(log.Contains("Can't find controller `IDebreifingController` in Menu Scenario! "));
    EXPECT_TRUE(log.Contains("Can't find controller `IFailController` in Menu Scenario! "));
}

}  // namespace
}  // namespace fw
