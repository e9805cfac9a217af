/*
 * Gathers level, time, position and velocity into one record; the shorter constructor takes the
 * level name from LevelArgs::ActiveSceneName() at the moment of construction and delegates to the
 * full one.
 */
#include "shell/level/level_fail_args.h"

#include "shell/level/level_args.h"

#include <utility>

namespace fw {

LevelFailArgs::LevelFailArgs(int levelId, float time, engine::Vector3 position, float velocity)
    : LevelFailArgs(levelId, LevelArgs::ActiveSceneName(), time, position, velocity) {}

LevelFailArgs::LevelFailArgs(int levelId, std::string levelName, float time,
                             engine::Vector3 position, float velocity)
    : levelId(levelId),
      levelName(std::move(levelName)),
      time(time),
      position(position),
      velocity(velocity) {}

}  // namespace fw
