#pragma once
// A stand-in for the rivals' path mover, for the areas that count the field and the knock-offs
// (the race standing, the knock-off money): the test places rivals where it wants them and
// knocks one off by raising the mover's event.
#include "contracts/race/i_way_path_loader_mover.h"
#include "platform/behaviour.h"
#include "race/paths/enemy_active.h"

#include <vector>

namespace fw::testing {

class FakeMover : public engine::Behaviour, public IWayPathLoaderMover {
public:
    const std::vector<EnemyActive>& Enemies() const override { return enemies; }
    const PlayerPathList& PathList() const override { return paths; }
    engine::Event<>& PlayerDestroyEnemy() override { return destroyed; }
    void Save() override {}

    // A rival standing at the position (world, metres), riding or knocked off, and whether it
    // has passed the finish.
    EnemyActive& Add(engine::Vector3 at, bool active = true, bool finished = false) {
        enemies.emplace_back(nullptr, nullptr, nullptr, active, nullptr, -1, 0, at);
        enemies.back().IsFinished = finished;
        return enemies.back();
    }
    // The player knocks a rival off.
    void KnockOff() { destroyed.Invoke(this); }

    std::vector<EnemyActive> enemies;
    PlayerPathList paths;
    engine::Event<> destroyed;
};

}  // namespace fw::testing
