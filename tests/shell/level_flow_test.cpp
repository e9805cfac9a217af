// The level controller's view of the levels: when LevelStart is raised, the first-try flags,
// bonus-track numbering, the ready callbacks, revive and finish, and the play controller.
#include "testkit/main_scene_fixture.h"

#include "platform/physics/physics.h"

#include <string>
#include <utility>
#include <vector>

namespace fw {
namespace {

using Lines = std::vector<std::string>;

// Drives the level controller through whole track loads in a booted main scene and compares the
// events it raised with expected lines. Tests store progress in the preferences before booting, so
// the first load begins from a chosen level, then move on with LoadNext, Restart or direct calls
// on the controllers. An event log records from its construction on, so where it is created
// decides which loads count. Finishing through the profile moves the next load to a new level;
// without a finish the same level comes again.
class LevelFlowTest : public testing::MainSceneTest {};

TEST_F(LevelFlowTest, FirstRunStartsLevelOne) {
    BootMainScene();
    testing::LevelEventLog events(*level);
    std::string startName;
    // Declared after startName, which the handler captures by reference, so at the end of the test
    // the connection is destroyed before the string.
    engine::ScopedConnection c =
        level->LevelStart().Add([&](void*, const LevelArgs& e) { startName = e.LevelName(); });
    // With nothing stored the finished level is 0, so this asks for 0 + 1 = level 1.
    Load(profile->LevelFinishedId() + 1);
    EXPECT_EQ(events.lines, (Lines{"Start 1", "Ready"}));
    EXPECT_EQ(startName, "Track_01");
    EXPECT_EQ(level->CurrentLevelId(), 1);
    EXPECT_TRUE(level->IsFirstTry());
    EXPECT_TRUE(level->IsFirstGameSessionTry());
    EXPECT_FALSE(level->IsBonusTrack());
    // A regular track is named by level id and scene name; a bonus track by its bonus number
    // alone, as in BonusTrack_2.
    EXPECT_EQ(level->GetCurrentLevelNameInAmplitudeFormat(), "1_Track_01");
}

TEST_F(LevelFlowTest, LevelStartOnFirstLoadAndFirstReloadOnly) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 4);
    BootMainScene();
    testing::LevelEventLog events(*level);
    struct Attempt {
        int starts;  // LevelStart raised so far
        bool firstTry;
        bool firstSessionTry;
    };
    // LevelStart comes with the first load and once more with the first reload, then stays at 2.
    // Both first-try flags drop already at that first reload, so a second start does not mean a
    // first try.
    const Attempt attempts[] = {
        {1, true, true}, {2, false, false}, {2, false, false}, {2, false, false}};
    for (std::size_t i = 0; i < std::size(attempts); ++i) {
        SCOPED_TRACE("attempt " + std::to_string(i + 1));
        if (i == 0)
            LoadNext();
        else
            Restart();
        EXPECT_EQ(events.Count("Start 5"), attempts[i].starts);
        EXPECT_EQ(level->IsFirstTry(), attempts[i].firstTry);
        EXPECT_EQ(level->IsFirstGameSessionTry(), attempts[i].firstSessionTry);
        EXPECT_EQ(level->CurrentLevelId(), 5);
    }
    EXPECT_EQ(events.Count("Start"), 2);
    // Ready, unlike LevelStart, follows every one of the four loads.
    EXPECT_EQ(events.Count("Ready"), 4);
}

TEST_F(LevelFlowTest, ANewLevelStartsAFreshFirstTry) {
    BootMainScene();
    LoadNext();
    // The retry clears the first-try flag, so the check after the next load proves that it was set
    // again.
    Restart();
    ASSERT_FALSE(level->IsFirstTry());
    testing::LevelEventLog events(*level);
    // Stores level 1 as finished. Without it LoadNext would ask for level 1 again and no new level
    // would begin.
    profile->HandlePlayerFinish();
    LoadNext();
    EXPECT_EQ(events.lines, (Lines{"Start 2", "Ready"}));
    EXPECT_TRUE(level->IsFirstTry());
    EXPECT_EQ(level->CurrentLevelId(), 2);
}

TEST_F(LevelFlowTest, ReviveContinuesThenRestartsAndReloads) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 4);
    BootMainScene();
    LoadNext();
    // Uses up the extra LevelStart of the first reload. Without this step the reload caused by
    // Revive would be the first one and would add a Start 5 line.
    Restart();
    testing::LevelEventLog events(*level);
    testing::SceneEventLog sceneEvents(*scenes);
    level->Revive();
    // Both events are raised inside Revive itself, before any frame runs; the reload only ends
    // later, in WaitForLoad.
    EXPECT_EQ(events.lines, (Lines{"Continue 5", "Restart 5"}));
    WaitForLoad();
    // A later reload of the level is no start of it.
    EXPECT_EQ(events.lines, (Lines{"Continue 5", "Restart 5", "Ready"}));
    EXPECT_EQ(sceneEvents.lines.back(), "LoadComplete 5 false");
}

TEST_F(LevelFlowTest, BonusTracksAreNumberedAndRaiseNoLevelStart) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 5);
    // One completed bonus track makes the next one number 1 + 1 = 2.
    Prefs().SetInt(BonusTrackCounter::keyTrackCompletedId, 1);
    BootMainScene();
    LoadNext();
    testing::LevelEventLog events(*level);

    bonus->SetFullProgress();
    LoadNext();
    EXPECT_EQ(ActiveScene(), "Track_Bonus");
    EXPECT_TRUE(level->IsBonusTrack());
    EXPECT_EQ(level->BonusTrackId(), 2);
    EXPECT_TRUE(level->IsFirstTry()) << "first load of bonus track 2";
    EXPECT_EQ(level->GetCurrentLevelNameInAmplitudeFormat(), "BonusTrack_2");

    Restart();
    EXPECT_FALSE(level->IsFirstTry()) << "retry of bonus track 2";
    EXPECT_EQ(level->BonusTrackId(), 2);
    EXPECT_EQ(events.Count("Start"), 0);
    EXPECT_EQ(events.Count("Restart 2"), 1) << "restart on a bonus track reports the bonus id";

    // Finishing the bonus track counts it; the next one due is number 3 and a first try again.
    bonus->HandlePlayerFinish();
    // A finished bonus track is no longer due, so the counter has to be filled again or the next
    // load would bring a regular track.
    bonus->SetFullProgress();
    LoadNext();
    EXPECT_EQ(level->BonusTrackId(), 3);
    EXPECT_TRUE(level->IsFirstTry());
    EXPECT_EQ(events.Count("Start"), 0);
    // Bonus finishes leave the stored level at 5, so the level id stays 5 + 1 = 6 throughout.
    EXPECT_EQ(level->CurrentLevelId(), 6);
}

TEST_F(LevelFlowTest, TheLevelAfterABonusTrackKeepsTheIdTheBonusLoadSet) {
    // The bonus load already set the level id of the next regular track, so that track is
    // treated as a reload: started once more, then no longer a first try.
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 5);
    Prefs().SetFloat(BonusTrackCounter::keyProgress, 1.0f);
    BootMainScene();
    LoadNext();
    ASSERT_TRUE(level->IsBonusTrack());
    testing::LevelEventLog events(*level);
    bonus->HandlePlayerFinish();
    LoadNext();
    EXPECT_EQ(ActiveScene(), "Track_06");
    EXPECT_EQ(events.lines, (Lines{"Start 6", "Ready"}));
    EXPECT_FALSE(level->IsFirstTry());
}

TEST_F(LevelFlowTest, StoredBonusStateIsReadAtCreation) {
    Prefs().SetFloat(BonusTrackCounter::keyProgress, 1.0f);
    Prefs().SetInt(BonusTrackCounter::keyTrackCompletedId, 4);
    BootMainScene();
    // Holds before any track is loaded: the full progress in the store is enough to make a bonus
    // track due.
    EXPECT_TRUE(level->IsBonusTrack());
    EXPECT_EQ(level->BonusTrackId(), 5);
    LoadNext();
    EXPECT_TRUE(level->IsFirstTry());
    // Loading does not advance the number; 4 completed tracks give 5 both before and after the
    // load.
    EXPECT_EQ(level->BonusTrackId(), 5);
}

TEST_F(LevelFlowTest, ReadyCallbacksRunOnceAfterTheNextReady) {
    BootMainScene();
    Lines calls;
    level->OnReady([&] { calls.push_back("first"); });
    level->OnReady([&] {
        calls.push_back("second");
        // Registered while the callbacks are running, so it waits for the next Ready instead of
        // joining the current round.
        level->OnReady([&] { calls.push_back("from a callback"); });
    });
    bool registeredFromReady = false;
    engine::ScopedConnection c = level->Ready().Add([&](void*) {
        calls.push_back("Ready");
        // The exchange lets only the first Ready register, otherwise each reload would add another
        // callback and the later lists would not run empty.
        if (!std::exchange(registeredFromReady, true))
            level->OnReady([&] { calls.push_back("from Ready"); });
    });
    LoadNext();
    // The callbacks run after the event's handlers, in the order of registration. One added by a
    // Ready handler therefore still makes this round, behind the two older ones.
    EXPECT_EQ(calls, (Lines{"Ready", "first", "second", "from Ready"}));
    calls.clear();
    Restart();
    EXPECT_EQ(calls, (Lines{"Ready", "from a callback"}));
    calls.clear();
    Restart();
    EXPECT_EQ(calls, (Lines{"Ready"}));
}

TEST_F(LevelFlowTest, FinishRaisesLevelCompleteUnderHeavyGravity) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 2);
    BootMainScene();
    LoadNext();
    testing::LevelEventLog events(*level);
    level->HandlePlayerFinish();
    EXPECT_EQ(events.lines, (Lines{"Complete 3"}));
    // Gravity is global physics state, read here to show that the finish itself changed it.
    const auto g = physics::Physics::gravity();
    EXPECT_FLOAT_EQ(g.x, 0.0f);
    EXPECT_FLOAT_EQ(g.y, -50.0f);
    EXPECT_FLOAT_EQ(g.z, 0.0f);
    level->SetLevelComplete();
    // Completion has no once-only guard: the finish raised it once and the direct call raises it
    // again.
    EXPECT_EQ(events.Count("Complete 3"), 2);
}

TEST_F(LevelFlowTest, PlayRaisesStartPlayingWithTheCurrentLevel) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 8);
    BootMainScene();
    LoadNext();
    Lines starts;
    engine::ScopedConnection c = play->StartPlaying().Add([&](void*, const LevelArgs& e) {
        starts.push_back(std::to_string(e.LevelId()) + " " + std::to_string(e.BonusTrackId()) +
                         " " + (e.IsBonusTrack() ? "bonus" : "regular") + " " + e.LevelName());
    });
    EXPECT_TRUE(play->TryPlay());
    play->Play();
    // TryPlay and Play each raise the event. The level is 8 + 1 = 9, and the bonus number is 1
    // even on a regular track because it counts from 0 completed ones.
    EXPECT_EQ(starts, (Lines{"9 1 regular Track_09", "9 1 regular Track_09"}));
}

}  // namespace
}  // namespace fw
