#pragma once
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/scene_track.h"
#include "platform/behaviour.h"
#include "platform/object.h"

#include <string>
#include <utility>
#include <vector>

namespace fw {

class IBonusTrackCounter;
class ILevelController;
class IUserConfig;

// Keeps exactly one track scene loaded next to the main scene: unloads the previous track,
// frees what nothing uses any more, loads the next one additively and makes it the active scene.
// Ever-growing level numbers are mapped onto the finite track list; a full bonus counter loads
// the bonus track instead.
class AsyncScenesManager : public engine::Behaviour, public ISceneManager {
public:
    static constexpr int Seed = 777;

    // Scene data: the regular tracks in play order (scene id i is entry i - 1), the bonus track,
    // and the testing switch that loads only the test track.
    std::vector<SceneTrack> scenesTracks;
    SceneTrack sceneTrackBonus;
    bool isOnlyOneTrack = false;
    SceneTrack sceneTrackTest;
    // Writes the load routine's progress lines to the development log.
    bool isDebug = false;

    void Awake() override;

    int CurrentSceneBuildIndex() const override { return currentSceneIndex; }
    engine::Event<SceneLoadArgs>& SceneLoadBegin() override { return sceneLoadBegin; }
    engine::Event<SceneLoadArgs>& SceneUnloadBegin() override { return sceneUnloadBegin; }
    engine::Event<SceneLoadArgs>& SceneLoadComplete() override { return sceneLoadComplete; }
    engine::Event<SceneLoadArgs>& SceneUnloadComplete() override { return sceneUnloadComplete; }

    void LoadLevel(int levelId) override;
    void RestartCurrentLevel() override;
    void LoadNextLevel() override;

    // Debug tools: asks the scene manager of the loaded scenes for a level.
    static void LoadCheatsTrack(int levelId);

    // The scene id a level plays: levels 1 to LevelCount in list order, later ones a fixed
    // pseudo-random replay in which no track follows itself. Depends only on id and LevelCount.
    int GetRandomSceneIdById(int id) const;

    int LevelCount() const { return levelCount; }
    bool IsSceneLoading() const { return isSceneLoading; }
    // Name and bonus flag of the track scene now loaded; an empty name when none is.
    const std::pair<std::string, bool>& CurrentSceneParams() const { return currentSceneParams; }

private:
    void LoadLevelRequest(int levelId);
    int NextLevelId() const;
    // The scene a scene id stands for now: the test track, the bonus track when the bonus
    // counter is full, else the regular track; an empty name when there is none.
    std::pair<std::string, bool> ResolveScene(int sceneId) const;
    engine::Routine LoadYourAsyncScene(int sceneId, int levelId);
    void DebugLine(const char* line) const;

    engine::Event<SceneLoadArgs> sceneLoadBegin;
    engine::Event<SceneLoadArgs> sceneUnloadBegin;
    engine::Event<SceneLoadArgs> sceneLoadComplete;
    engine::Event<SceneLoadArgs> sceneUnloadComplete;

    engine::Ref<ILevelController> levelController;
    engine::Ref<IUserConfig> userConfig;
    engine::Ref<IBonusTrackCounter> bonusTrackCounter;

    int levelCount = 0;
    int currentSceneIndex = -1;
    bool isSceneLoading = false;
    std::pair<std::string, bool> currentSceneParams{"", false};
};

}  // namespace fw
