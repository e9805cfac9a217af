/*
 * Builds the data sent with level events; the shorter constructor adds the active scene's name and
 * delegates to the full one.
 */
#include "shell/level/level_args.h"

#include "platform/application.h"
#include "platform/scene.h"

#include <utility>

namespace fw {

LevelArgs::LevelArgs(int levelId, int bonusTrackId, bool isBonusTrack)
    : LevelArgs(levelId, bonusTrackId, isBonusTrack, ActiveSceneName()) {}

LevelArgs::LevelArgs(int levelId, int bonusTrackId, bool isBonusTrack, std::string levelName)
    : levelId(levelId),
      bonusTrackId(bonusTrackId),
      isBonusTrack(isBonusTrack),
      levelName(std::move(levelName)) {}

std::string LevelArgs::ActiveSceneName() {
    // With no application running the name is empty, so the arguments can still be built.
    auto* app = engine::Application::TryCurrent();
    if (!app) return {};
    const engine::Scene* active = app->sceneManager().GetActiveScene();
    return active ? active->name() : std::string();
}

}  // namespace fw
