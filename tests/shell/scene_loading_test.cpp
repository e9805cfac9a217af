// The track loader: one track scene at a time, the four scene events in their order with the
// right bonus flags, requests dropped while a load runs, and loads that cannot succeed ending
// cleanly.
#include "testkit/main_scene_fixture.h"

#include "platform/application.h"
#include "platform/log.h"

#include <string>
#include <vector>

namespace fw {
namespace {

using Lines = std::vector<std::string>;

// Follows the scene manager through complete, overlapping and failing loads and checks the events
// it raises at each stage. A load first unloads the old track, if there is one, then loads the new
// one and makes it active. Load, LoadNext and Restart are used where a load should run to its end;
// tests about overlap call the manager directly and step the frames themselves. Which level comes
// next follows from the finished level in the profile, and whether it is a bonus track from the
// bonus counter. The restart flags are static members of the level controller, so tests set and
// read them without an instance.
class SceneLoadingTest : public testing::MainSceneTest {};

TEST_F(SceneLoadingTest, FirstLoadRaisesOnlyTheLoadEvents) {
    BootMainScene();
    testing::SceneEventLog events(*scenes);
    // The index is -1 as long as no track has been loaded.
    EXPECT_EQ(scenes->CurrentSceneBuildIndex(), -1);
    Load(1);
    // There is no old track yet, so the unload pair is missing.
    EXPECT_EQ(events.lines, (Lines{"LoadBegin 1 false", "LoadComplete 1 false"}));
    EXPECT_EQ(ActiveScene(), "Track_01");
    EXPECT_EQ(scenes->CurrentSceneBuildIndex(), 1);
    EXPECT_EQ(scenes->CurrentSceneParams(), (std::pair<std::string, bool>{"Track_01", false}));
}

TEST_F(SceneLoadingTest, EventsCarryTheFlagOfTheTrackTheyDescribe) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 4);
    BootMainScene();
    testing::SceneEventLog events(*scenes);
    struct Step {
        const char* what;
        // Null means nothing to prepare. A plain function pointer is enough because the lambdas
        // below capture nothing.
        void (*prepare)(BonusTrackCounter&);
        Lines expected;
        const char* active;
    };
    // The steps build on each other and must keep this order. The bonus flag changes between
    // LoadBegin and LoadComplete: on the way into the bonus track only LoadComplete says true, and
    // on the way out only LoadComplete says false. The id stays 5 because no regular level is
    // finished in between.
    const Step steps[] = {
        {"first load", nullptr, {"LoadBegin 5 false", "LoadComplete 5 false"}, "Track_05"},
        {"reload of a regular track",
         nullptr,
         {"UnloadBegin 5 false", "UnloadComplete 5 false", "LoadBegin 5 false",
          "LoadComplete 5 false"},
         "Track_05"},
        {"bonus counter full",
         [](BonusTrackCounter& b) { b.SetFullProgress(); },
         {"UnloadBegin 5 false", "UnloadComplete 5 false", "LoadBegin 5 false",
          "LoadComplete 5 true"},
         "Track_Bonus"},
        {"retry of the bonus track",
         nullptr,
         {"UnloadBegin 5 true", "UnloadComplete 5 true", "LoadBegin 5 true", "LoadComplete 5 true"},
         "Track_Bonus"},
        {"load after the bonus track",
         [](BonusTrackCounter& b) { b.SkipBonusTrack(); },
         {"UnloadBegin 5 true", "UnloadComplete 5 true", "LoadBegin 5 true",
          "LoadComplete 5 false"},
         "Track_05"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.prepare) step.prepare(*bonus);
        // Cleared after the preparation, so the lines hold only what the load itself raises.
        events.Clear();
        LoadNext();
        EXPECT_EQ(events.lines, step.expected);
        EXPECT_EQ(ActiveScene(), step.active);
        // Only one track is ever loaded next to the main scene.
        EXPECT_EQ(app->sceneManager().sceneCount(), 2);
    }
}

TEST_F(SceneLoadingTest, EachEventSeesTheScenesAtItsStep) {
    BootMainScene();
    Load(1);
    std::vector<std::string> seen;
    auto state = [&](const char* name) {
        // The name is captured by value because it is a parameter of the outer lambda, gone by the
        // time the handler runs; seen outlives the handlers and is captured by reference.
        return [&, name](void*, const SceneLoadArgs&) {
            seen.push_back(std::string(name) + (IsLoaded("Track_01") ? " old" : "") +
                           (IsLoaded("Track_02") ? " new" : "") +
                           (ActiveScene() == "Track_02" ? " active" : ""));
        };
    };
    engine::ScopedConnection c1 = scenes->SceneUnloadBegin().Add(state("UnloadBegin"));
    engine::ScopedConnection c2 = scenes->SceneUnloadComplete().Add(state("UnloadComplete"));
    engine::ScopedConnection c3 = scenes->SceneLoadBegin().Add(state("LoadBegin"));
    engine::ScopedConnection c4 = scenes->SceneLoadComplete().Add(state("LoadComplete"));
    Load(2);
    // At UnloadBegin the old track can still be used. At UnloadComplete and LoadBegin neither
    // track is loaded, so a handler must not look for track objects there. At LoadComplete the new
    // track is both loaded and active.
    EXPECT_EQ(seen,
              (Lines{"UnloadBegin old", "UnloadComplete", "LoadBegin", "LoadComplete new active"}));
}

TEST_F(SceneLoadingTest, RequestsWhileLoadingAreDropped) {
    BootMainScene();
    testing::SceneEventLog events(*scenes);
    testing::LevelEventLog levelEvents(*level);
    // The first request wins. The two after it come before any frame has run and are dropped just
    // like the one made two frames later.
    scenes->LoadLevel(3);
    scenes->LoadLevel(7);
    scenes->LoadNextLevel();
    Frames(2);
    // Guards the next request: if the load had already ended, level 9 would be accepted and the
    // test would prove nothing.
    ASSERT_TRUE(scenes->IsSceneLoading());
    scenes->LoadLevel(9);
    WaitForLoad();
    EXPECT_EQ(events.lines, (Lines{"LoadBegin 3 false", "LoadComplete 3 false"}));
    EXPECT_EQ(ActiveScene(), "Track_03");
    // Nothing was queued behind the load.
    Frames(10);
    EXPECT_EQ(events.lines.size(), 2u);
    // Dropped requests do not reach the level controller as starts either.
    EXPECT_EQ(levelEvents.Count("Start"), 1);
}

TEST_F(SceneLoadingTest, RestartIsAnnouncedEvenWhenItsReloadIsDropped) {
    BootMainScene();
    Load(1);
    testing::SceneEventLog events(*scenes);
    testing::LevelEventLog levelEvents(*level);
    scenes->RestartCurrentLevel();
    scenes->RestartCurrentLevel();
    Frames(1);
    scenes->RestartCurrentLevel();
    WaitForLoad();
    // Every call raises Restart, whether made in the same frame or one frame later, yet the four
    // scene events below belong to a single reload. A listener must not take Restart as a promise
    // of a load of its own.
    EXPECT_EQ(levelEvents.Count("Restart"), 3);
    EXPECT_EQ(events.lines, (Lines{"UnloadBegin 1 false", "UnloadComplete 1 false",
                                   "LoadBegin 1 false", "LoadComplete 1 false"}));
}

TEST_F(SceneLoadingTest, RestartAndNextLoadTheFirstUnfinishedLevel) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 11);
    BootMainScene();
    Load(12);
    // Nothing finishes level 12, so the stored 11 makes both the restart and the next load ask for
    // 11 + 1 = 12.
    Restart();
    EXPECT_EQ(ActiveScene(), "Track_12");
    LoadNext();
    EXPECT_EQ(ActiveScene(), "Track_12");
    // A debug jump stores the level before the one it opens; the profile reads it again when the
    // old track unloads, so the loaded level is numbered from it.
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 16);
    AsyncScenesManager::LoadCheatsTrack(17);
    WaitForLoad();
    EXPECT_EQ(ActiveScene(), "Track_17");
    EXPECT_EQ(level->CurrentLevelId(), 17);
    LoadNext();
    // The jump does not count as a finish: 16 is still stored, so the next level is 17 again.
    EXPECT_EQ(ActiveScene(), "Track_17");
}

TEST_F(SceneLoadingTest, RestartFlagIsHandedOverByTheNextRequestOnly) {
    BootMainScene();
    Load(1);
    LevelController::IsRestartRequested = true;
    scenes->RestartCurrentLevel();
    // Checked before any frame runs: accepting the request moves the flag over and clears the
    // requested one at once, not when the load ends.
    EXPECT_TRUE(LevelController::IsLevelLoadedByRestart);
    EXPECT_FALSE(LevelController::IsRestartRequested);
    // A dropped request leaves the flags alone.
    LevelController::IsRestartRequested = true;
    scenes->LoadNextLevel();
    EXPECT_TRUE(LevelController::IsRestartRequested);
    WaitForLoad();
    EXPECT_TRUE(LevelController::IsLevelLoadedByRestart);
    // The dropped request left this flag set. Without the reset the next accepted request would
    // hand it over and the last check would fail.
    LevelController::IsRestartRequested = false;
    LoadNext();
    EXPECT_FALSE(LevelController::IsLevelLoadedByRestart);
}

TEST_F(SceneLoadingTest, TestSwitchLoadsOnlyTheTestTrack) {
    BootMainScene([](AsyncScenesManager& m) { m.isOnlyOneTrack = true; });
    testing::SceneEventLog events(*scenes);
    Load(6);
    EXPECT_EQ(ActiveScene(), "Track_Test");
    bonus->SetFullProgress();
    LoadNext();
    EXPECT_EQ(ActiveScene(), "Track_Test");
    // LoadNext asks for 0 + 1 = level 1, and the full bonus counter neither changes the track nor
    // sets the flag while the switch is on.
    EXPECT_EQ(events.lines.back(), "LoadComplete 1 false");
}

TEST_F(SceneLoadingTest, LoadsThatCannotSucceedEndAndTheNextOneWorks) {
    // The list counts from 0, so index 2 is the track of level 3.
    BootMainScene([](AsyncScenesManager& m) { m.scenesTracks[2].sceneName = "NotRegistered"; });
    Load(1);
    testing::SceneEventLog events(*scenes);
    testing::LogCapture log;
    Load(0);
    EXPECT_TRUE(log.Contains("Wrong id"));
    // The old track is unloaded although the id turns out to be wrong, so a failed load leaves no
    // track behind.
    EXPECT_FALSE(IsLoaded("Track_01"));
    Load(3);
    EXPECT_TRUE(log.Contains("NotRegistered"));
    // Neither load completed, and neither blocks the loads after it.
    for (const auto& line : events.lines)
        EXPECT_EQ(line.rfind("LoadComplete", 0), std::string::npos) << line;
    events.Clear();
    Load(4);
    // No unload events come first, because after the two failed loads there is no track left to
    // unload.
    EXPECT_EQ(events.lines, (Lines{"LoadBegin 4 false", "LoadComplete 4 false"}));
    EXPECT_EQ(ActiveScene(), "Track_04");
}

TEST_F(SceneLoadingTest, DebugSwitchWritesTheProgressLines) {
    if (!engine::Log::kDevelopment) GTEST_SKIP() << "the development log is compiled out";
    // The unload lines come before the load lines, and the asyncUnLoad line needs an old track,
    // which is why level 1 is loaded before anything is captured.
    const Lines expected = {
        "AsyncScenesManager: LoadYourAsyncScene started.",
        "AsyncScenesManager: asyncUnLoad is done.", "AsyncScenesManager: UnloadUnusedAssets.",
        "AsyncScenesManager: LoadSceneAsync started.", "AsyncScenesManager: asyncLoad is done."};
    // Keeps only lines that begin with the manager's prefix, so other log output cannot disturb
    // the comparison.
    auto progressLines = [&](const testing::LogCapture& log) {
        Lines out;
        for (const auto& l : log.lines())
            if (l.rfind("AsyncScenesManager: ", 0) == 0) out.push_back(l);
        return out;
    };
    BootMainScene();
    Load(1);
    {
        // The block ends this capture before the next one is created, so the quiet load and the
        // logged load are recorded apart.
        testing::LogCapture log;
        Load(2);
        EXPECT_TRUE(progressLines(log).empty());
    }
    scenes->isDebug = true;
    testing::LogCapture log;
    Load(3);
    EXPECT_EQ(progressLines(log), expected);
}

}  // namespace
}  // namespace fw
