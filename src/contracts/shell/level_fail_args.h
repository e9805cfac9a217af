#pragma once
#include "contracts/shell/level_args.h"
#include "platform/event.h"
#include "platform/mathf.h"

#include <string>
#include <utility>

namespace fw {

// How a ride ended in a crash: where, how fast and how long after the start.
class LevelFailArgs : public engine::EventArgs {
public:
    // Takes the level name from the active scene (the loaded track).
    LevelFailArgs(int levelId, float time, engine::Vector3 position, float velocity)
        : LevelFailArgs(levelId, LevelArgs::ActiveSceneName(), time, position, velocity) {}
    LevelFailArgs(int levelId, std::string levelName, float time, engine::Vector3 position,
                  float velocity)
        : levelId(levelId),
          levelName(std::move(levelName)),
          time(time),
          position(position),
          velocity(velocity) {}

    int LevelId() const { return levelId; }
    const std::string& LevelName() const { return levelName; }
    // Seconds of game time from the start of the ride.
    float Time() const { return time; }
    // The front wheel's world position.
    engine::Vector3 Position() const { return position; }
    // Speed in the last frame before the crash, metres per second.
    float Velocity() const { return velocity; }

private:
    int levelId;
    std::string levelName;
    float time;
    engine::Vector3 position;
    float velocity;
};

}  // namespace fw
