#pragma once
#include "platform/event.h"

namespace fw {

// What the four scene events of the track loader report: the level the load was asked for and
// whether the track the event describes is the bonus track.
class SceneLoadArgs : public engine::EventArgs {
public:
    SceneLoadArgs(int levelId, bool isBonusTrack) : levelId(levelId), isBonusTrack(isBonusTrack) {}

    int LevelId() const { return levelId; }
    bool IsBonusTrack() const { return isBonusTrack; }

private:
    int levelId;
    bool isBonusTrack;
};

}  // namespace fw
