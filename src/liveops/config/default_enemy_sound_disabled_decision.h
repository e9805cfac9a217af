#pragma once
// A variant of the EnemySound test, named as configured: every knocked-off rival sounds with the
// one default sound (the class-wide default-sound switch goes on).
#include "contracts/liveops/decision.h"

namespace fw {

class DefaultEnemySoundDisabledDecision : public Decision {
public:
    void Execute() override;
};

}  // namespace fw
