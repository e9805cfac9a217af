#pragma once
// The path mover as the rest of the game sees it: the rivals it placed on the loaded track with
// how far each has come, the track's paths, the knock-offs the player earned, and the saving of
// the rivals' progress for a revive.
#include "contracts/race/player_path_with_rotation.h"
#include "platform/event.h"

#include <vector>

namespace fw {

// Declared by the race area; only the race area reads the movement states themselves.
class EnemyActive;

class IWayPathLoaderMover {
public:
    virtual ~IWayPathLoaderMover() = default;

    // Every rival placed on the loaded track, in creation order, knocked-off ones included.
    virtual const std::vector<EnemyActive>& Enemies() const = 0;
    virtual const PlayerPathList& PathList() const = 0;
    // Raised, without arguments, when the player's own touch knocked a rival off.
    virtual engine::Event<>& PlayerDestroyEnemy() = 0;
    // Remembers the last point every riding rival has reached, for the reload of a revive.
    virtual void Save() = 0;
};

}  // namespace fw
