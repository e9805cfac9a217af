#pragma once
#include "platform/application.h"
#include "platform/event.h"
#include "platform/scene.h"

#include <string>
#include <utility>

namespace fw {

// A moment of a level: which regular level or bonus track it is, and the track scene's name.
class LevelArgs : public engine::EventArgs {
public:
    // Takes the level name from the active scene (the loaded track).
    LevelArgs(int levelId, int bonusTrackId, bool isBonusTrack)
        : LevelArgs(levelId, bonusTrackId, isBonusTrack, ActiveSceneName()) {}
    LevelArgs(int levelId, int bonusTrackId, bool isBonusTrack, std::string levelName)
        : levelId(levelId),
          bonusTrackId(bonusTrackId),
          isBonusTrack(isBonusTrack),
          levelName(std::move(levelName)) {}

    int LevelId() const { return levelId; }
    int BonusTrackId() const { return bonusTrackId; }
    bool IsBonusTrack() const { return isBonusTrack; }
    const std::string& LevelName() const { return levelName; }

    // The active scene's name, empty when there is none.
    static std::string ActiveSceneName() {
        auto* app = engine::Application::TryCurrent();
        if (!app) return {};
        const engine::Scene* active = app->sceneManager().GetActiveScene();
        return active ? active->name() : std::string();
    }

private:
    int levelId;
    int bonusTrackId;
    bool isBonusTrack;
    std::string levelName;
};

}  // namespace fw
