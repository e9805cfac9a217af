// What the level flow reports, through the real level controller's events: the tracked events
// with the level's analytics name, the result
// report's attributes, and the sound switch.
#include "contracts/liveops/i_kx_ads_manager.h"
#include "liveops/liveops_fixture.h"
#include "platform/game_object.h"

namespace fw {
namespace {

class AnalyticsTest : public testing::LiveOpsTest {};

TEST_F(AnalyticsTest, FinishingLevel12ReportsItsNameToBothChannels) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 11);
    BootWithLiveOps();
    Load(12);
    ASSERT_EQ(ActiveScene(), "Track_12");
    const auto begins = Last("track", "LevelBegins");
    EXPECT_EQ(Value(begins, "properties", "level"), "12_Track_12");

    play->Play();
    EXPECT_EQ(Value(Last("track", "Riding_start"), "properties", "level"), "12_Track_12");
    // The publisher hears of the level's start from the lobby's play button (its tests).

    level->SetLevelComplete();
    const auto completed = Last("track", "LevelCompleted");
    ASSERT_TRUE(completed.is_object());
    EXPECT_EQ(Value(completed, "properties", "level"), "12_Track_12");
    // The publisher's FinishLevel comes from the in-game screen (its own tests).
}

TEST_F(AnalyticsTest, DecliningTheClaimOnBonusTrack3ReportsTheDoubleUnderscoreKey) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 5);
    Prefs().SetInt(BonusTrackCounter::keyTrackCompletedId, 2);
    BootWithLiveOps();
    LoadNext();
    bonus->SetFullProgress();
    LoadNext();
    ASSERT_TRUE(level->IsBonusTrack());
    ASSERT_EQ(level->BonusTrackId(), 3);
    ads->OnInGame(false);
    const auto inGame = Last("publisher", "self_inGame");
    ASSERT_TRUE(inGame.is_object());
    const auto& attributes = inGame["attributes"];
    ASSERT_EQ(attributes.size(), 4u);
    EXPECT_EQ(attributes[0]["key"], "bonus__3");
    EXPECT_EQ(attributes[0]["value"], "3");
    EXPECT_EQ(attributes[1]["key"], "skinID");
    EXPECT_EQ(attributes[1]["value"], "BicycleDefault");
    EXPECT_EQ(attributes[2]["key"], "multiReward");
    EXPECT_EQ(attributes[2]["value"], "0");
    EXPECT_EQ(attributes[3]["key"], "revive");
    EXPECT_EQ(attributes[3]["value"], "0");
}

TEST_F(AnalyticsTest, ACrashIsTrackedAsTheLevelsFailAndTheNextLoadAsksForTheInterstitial) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 2);
    BootWithLiveOps();
    Load(3);
    // The lobby's play button reports the start before the ride.
    engine::FindObjectOfType<IKXAdsManager>()->OnLevelStart("level", 3);
    play->Play();
    IUserConfig::IsInterstitialShowingAtFirstTrack = true;
    level->LevelFail().Invoke(level, LevelFailArgs(3, 4.0f, {1, 2, 3}, 12.0f));
    EXPECT_EQ(Value(Last("track", "LevelFailed"), "properties", "level"), "3_Track_03");
    // The publisher's FailLevel and the InterFirst test come from the in-game screen (its own
    // tests).
    scenes->RestartCurrentLevel();
    Frames(2);
    EXPECT_EQ(sdk->Overlay().Current() ? sdk->Overlay().Current()->place : "", "level_fail");
}

TEST_F(AnalyticsTest, SwitchingSoundOffReportsActiveZero) {
    BootWithLiveOps();
    profile->SetSoundActiveStatus(false);
    const auto sound = Last("track", "SoundButtonPress");
    ASSERT_TRUE(sound.is_object());
    EXPECT_EQ(Value(sound, "properties", "active:"), "0");
    profile->SetVibroActiveStatus(true);
    EXPECT_EQ(Value(Last("track", "VirboButtonPress"), "properties", "active:"), "1");
}

}  // namespace
}  // namespace fw
