#pragma once
// A main scene with the shell's long-lived services and tiny stand-ins for the track scenes,
// registered under the names of the game's track list.
#include "finish/bonus/bonus_track_counter.h"
#include "shell/level/level_controller.h"
#include "shell/level/play_controller.h"
#include "shell/profile/user_config.h"
#include "shell/profile/wallet.h"
#include "shell/scenes/async_scenes_manager.h"
#include "shell/scenes/track_list.h"
#include "testkit/engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace fw::testing {

class MainSceneTest : public EngineTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Builds and activates the main scene; values stored before are what its services load.
    // `configure` may change the scene manager's scene data before it wakes.
    void BootMainScene(std::function<void(AsyncScenesManager&)> configure = {});
    // Runs frames until the running track load has ended; fails the test if it never does.
    void WaitForLoad(int maxFrames = 60);
    // Asks for a level and waits for the load.
    void Load(int levelId);
    void LoadNext();
    void Restart();

    engine::IPreferenceStore& Prefs() { return app->prefs(); }
    // Name of the active scene, empty when none.
    std::string ActiveScene() const;
    // Whether a scene of that name is loaded.
    bool IsLoaded(const std::string& name) const;

    AsyncScenesManager* scenes = nullptr;
    LevelController* level = nullptr;
    PlayController* play = nullptr;
    UserConfig* profile = nullptr;
    Wallet* wallet = nullptr;
    BonusTrackCounter* bonus = nullptr;
};

// The scene manager's four events as "<Event> <LevelId> <IsBonusTrack>" lines, in order.
class SceneEventLog {
public:
    explicit SceneEventLog(ISceneManager& manager);
    std::vector<std::string> lines;
    void Clear() { lines.clear(); }

private:
    std::vector<engine::ScopedConnection> connections;
};

// The level controller's events as "<Event> <LevelId>" lines (bonus id for bonus tracks).
class LevelEventLog {
public:
    explicit LevelEventLog(ILevelController& controller);
    std::vector<std::string> lines;
    int Count(const std::string& prefix) const;
    void Clear() { lines.clear(); }

private:
    std::vector<engine::ScopedConnection> connections;
};

}  // namespace fw::testing
