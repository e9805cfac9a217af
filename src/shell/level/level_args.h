#pragma once
#include "platform/event.h"

#include <string>

namespace fw {

// A moment of a level: which regular level or bonus track it is, and the track scene's name.
class LevelArgs : public engine::EventArgs {
public:
    // Takes the level name from the active scene (the loaded track).
    LevelArgs(int levelId, int bonusTrackId, bool isBonusTrack);
    LevelArgs(int levelId, int bonusTrackId, bool isBonusTrack, std::string levelName);

    int LevelId() const { return levelId; }
    int BonusTrackId() const { return bonusTrackId; }
    bool IsBonusTrack() const { return isBonusTrack; }
    const std::string& LevelName() const { return levelName; }

    // The active scene's name, empty when there is none.
    static std::string ActiveSceneName();

private:
    int levelId;
    int bonusTrackId;
    bool isBonusTrack;
    std::string levelName;
};

}  // namespace fw
