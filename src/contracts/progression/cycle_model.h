#pragma once
// The upgrade levels of one bicycle as they are stored: one level per kind, 0 for a new bicycle.
#include "contracts/game/cycle_id.h"

namespace fw {

struct CycleModel {
    CycleId id = CycleId::Default;
    int maxSpeed = 0;
    int finishBonus = 0;
    int handling = 0;
    // Stored but never read.
    bool isLocked = false;
};

}  // namespace fw
