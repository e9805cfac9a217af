#include "testkit/game_boot_fixture.h"

#include "app/program.h"
#include "content/track/track_scene_builder.h"
#include "progression/improvements/cycle_db.h"
#include "race/recovery/resurection_system.h"
#include "shell/bootstrap/game.h"
#include "shell/level/level_controller.h"

namespace fw::testing {

namespace {

void ResetProcessState() {
    Game::SetSystemLanguageOverride("");
    LevelController::IsRestartRequested = false;
    LevelController::IsLevelLoadedByRestart = false;
    ResurectionSystem::IsResurrectionRequired = false;
    CycleDB::ClearCache();
}

}  // namespace

void GameBootTest::SetUp() {
    EngineTest::SetUp();
    ResetProcessState();
    RegisterGameScenes(app->sceneManager());
}

void GameBootTest::TearDown() {
    // The game adds the rig to every track built after it; later tests build their own.
    content::TrackSceneBuilder::ClearDecorators();
    ResetProcessState();
    EngineTest::TearDown();
}

}  // namespace fw::testing
