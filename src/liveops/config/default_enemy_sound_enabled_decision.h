#pragma once
// A variant of the EnemySound test, named as configured: knocked-off rivals sound with a random
// one of their sounds (the class-wide default-sound switch goes off).
#include "contracts/liveops/decision.h"

namespace fw {

class DefaultEnemySoundEnabledDecision : public Decision {
public:
    void Execute() override;
};

}  // namespace fw
