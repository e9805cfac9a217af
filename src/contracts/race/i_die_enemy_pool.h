#pragma once
// The loose rider bodies that replace knocked-off rivals, handed out in turn.
#include "contracts/ride/i_ragdoll_controller.h"

namespace fw {

class INewEnemy;

class IDieEnemyPool {
public:
    virtual ~IDieEnemyPool() = default;

    // The next ragdoll, dressed in the rider's outfit, simulated and untagged; null when the
    // pool is empty.
    virtual IRagdollController* GetRagdoll(const INewEnemy& rider) = 0;
};

}  // namespace fw
