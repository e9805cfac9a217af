#pragma once
// A variant of the InterFirst test: interstitials may show on the first track of a run.
#include "contracts/liveops/decision.h"

namespace fw {

class InterstitialsAtFirstTrackEnabledDecision : public Decision {
public:
    void Execute() override;
};

}  // namespace fw
