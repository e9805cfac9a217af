/*
 * Boots a main scene with the real shell services over fake tracks, and records their events as
 * text. SetUp registers the track scenes, BootMainScene registers and loads the main scene and
 * fills the fixture's service pointers, and only then can the load helpers be used, as they go
 * through the scene manager. The restart and revive flags are static and outlive the application,
 * so they are cleared both before and after a test.
 */
#include "testkit/main_scene_fixture.h"

#include "contracts/race/resurection_state.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/scene.h"

#include <fmt/format.h>

namespace fw::testing {

namespace {

constexpr const char* kMainSceneName = "Main";

// A track stand-in: one root object named after the scene.
void BuildFakeTrack(engine::Scene& scene) {
    engine::GameObject::Create(scene.name() + " root");
}

}  // namespace

void MainSceneTest::SetUp() {
    EngineTest::SetUp();
    LevelController::IsRestartRequested = false;
    LevelController::IsLevelLoadedByRestart = false;
    ResurectionState::IsResurrectionRequired = false;
    auto& registry = app->sceneManager().registry();
    const TrackList tracks = TrackList::Standard();
    // The tracks are registered by the names in the standard list, with -1 as build index, so they
    // are found by name.
    for (const auto& t : tracks.regular) registry.Register(t.sceneName, -1, BuildFakeTrack);
    registry.Register(tracks.bonus.sceneName, -1, BuildFakeTrack);
    registry.Register(tracks.test.sceneName, -1, BuildFakeTrack);
}

void MainSceneTest::TearDown() {
    LevelController::IsRestartRequested = false;
    LevelController::IsLevelLoadedByRestart = false;
    // A revive whose reload has no ride sphere to consume it leaves the flag set.
    ResurectionState::IsResurrectionRequired = false;
    EngineTest::TearDown();
}

void MainSceneTest::BootMainScene(std::function<void(AsyncScenesManager&)> configure) {
    // The registry keeps this builder after BootMainScene returns, so `configure` is captured by
    // value. The service pointers are set when the builder runs, not when it is registered.
    app->sceneManager().registry().Register(kMainSceneName, 1, [this, configure](engine::Scene&) {
        // The scene manager comes first on purpose: the stored state must still be loaded
        // before anything reads it.
        auto* services = engine::GameObject::Create("Services");
        scenes = services->AddComponent<AsyncScenesManager>();
        const TrackList tracks = TrackList::Standard();
        scenes->scenesTracks = tracks.regular;
        scenes->sceneTrackBonus = tracks.bonus;
        scenes->sceneTrackTest = tracks.test;
        // Runs after the standard tracks are filled in, so whatever it sets wins.
        if (configure) configure(*scenes);
        level = services->AddComponent<LevelController>();
        play = services->AddComponent<PlayController>();
        profile = engine::GameObject::Create("Profile")->AddComponent<UserConfig>();
        wallet = profile->gameObject()->AddComponent<Wallet>();
        bonus = engine::GameObject::Create("Bonus")->AddComponent<BonusTrackCounter>();
    });
    app->sceneManager().LoadScene(kMainSceneName);
    // The load finishes during later frames, so up to five are run, stopping as soon as the scene
    // is in.
    for (int i = 0; i < 5 && !IsLoaded(kMainSceneName); ++i) Frames(1);
    ASSERT_TRUE(IsLoaded(kMainSceneName));
    // A failed ASSERT leaves only this method; the calling test carries on unless it checks for
    // the failure itself.
    ASSERT_NE(scenes, nullptr);
}

void MainSceneTest::WaitForLoad(int maxFrames) {
    // The condition is tested before each frame, so a load that has already ended costs no frames.
    for (int i = 0; i < maxFrames && scenes->IsSceneLoading(); ++i) Frames(1);
    ASSERT_FALSE(scenes->IsSceneLoading()) << "the track load never ended";
}

void MainSceneTest::Load(int levelId) {
    scenes->LoadLevel(levelId);
    WaitForLoad();
}

void MainSceneTest::LoadNext() {
    scenes->LoadNextLevel();
    WaitForLoad();
}

void MainSceneTest::Restart() {
    scenes->RestartCurrentLevel();
    WaitForLoad();
}

std::string MainSceneTest::ActiveScene() const {
    auto* s = app->sceneManager().GetActiveScene();
    return s ? s->name() : std::string();
}

bool MainSceneTest::IsLoaded(const std::string& name) const {
    // A scene can be known to the manager before its load has finished, so finding it is not
    // enough.
    auto* s = app->sceneManager().GetSceneByName(name);
    return s && s->isLoaded();
}

SceneEventLog::SceneEventLog(ISceneManager& manager) {
    // Makes one handler per event, differing only in the label: a load of level 3 gives "LoadBegin
    // 3 false". The handlers point at this log, so it must stay where it was built while
    // connected.
    auto record = [this](const char* name) {
        return [this, name](void*, const SceneLoadArgs& e) {
            lines.push_back(fmt::format("{} {} {}", name, e.LevelId(), e.IsBonusTrack()));
        };
    };
    connections.emplace_back(manager.SceneUnloadBegin().Add(record("UnloadBegin")));
    connections.emplace_back(manager.SceneUnloadComplete().Add(record("UnloadComplete")));
    connections.emplace_back(manager.SceneLoadBegin().Add(record("LoadBegin")));
    connections.emplace_back(manager.SceneLoadComplete().Add(record("LoadComplete")));
}

LevelEventLog::LevelEventLog(ILevelController& controller) {
    auto record = [this](const char* name) {
        return [this, name](void*, const LevelArgs& e) {
            // Bonus tracks are logged by their own id, so "Start 1" can mean level 1 or bonus
            // track 1.
            lines.push_back(
                fmt::format("{} {}", name, e.IsBonusTrack() ? e.BonusTrackId() : e.LevelId()));
        };
    };
    connections.emplace_back(controller.LevelStart().Add(record("Start")));
    connections.emplace_back(controller.LevelComplete().Add(record("Complete")));
    connections.emplace_back(controller.LevelRestart().Add(record("Restart")));
    connections.emplace_back(controller.LevelContinue().Add(record("Continue")));
    connections.emplace_back(controller.Ready().Add([this](void*) { lines.push_back("Ready"); }));
}

int LevelEventLog::Count(const std::string& prefix) const {
    int n = 0;
    // rfind from position 0 matches only at the start of a line. The match is by prefix, so "Start
    // 1" also counts "Start 12".
    for (auto& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace fw::testing
