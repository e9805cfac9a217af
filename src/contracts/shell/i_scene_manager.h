#pragma once
#include "contracts/shell/scene_load_args.h"
#include "platform/event.h"

namespace fw {

// Swaps the one track scene in and out of the main scene and announces each step.
class ISceneManager {
public:
    virtual ~ISceneManager() = default;

    // The scene id (1-based position in the track list) of the track now loaded; -1 before the
    // first load.
    virtual int CurrentSceneBuildIndex() const = 0;

    virtual engine::Event<SceneLoadArgs>& SceneLoadBegin() = 0;
    virtual engine::Event<SceneLoadArgs>& SceneUnloadBegin() = 0;
    virtual engine::Event<SceneLoadArgs>& SceneLoadComplete() = 0;
    virtual engine::Event<SceneLoadArgs>& SceneUnloadComplete() = 0;

    // Loads the track of a level; ignored while a load is running.
    virtual void LoadLevel(int levelId) = 0;
    // Raises the level controller's restart event (always), then reloads the first unfinished
    // level unless a load is running.
    virtual void RestartCurrentLevel() = 0;
    // Loads the first unfinished level.
    virtual void LoadNextLevel() = 0;
};

}  // namespace fw
