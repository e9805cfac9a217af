#pragma once
// A variant of the InterFirst test: no interstitial on the first track of a run.
#include "contracts/liveops/decision.h"

namespace fw {

class InterstitialsAtFirstTrackDisabledDecision : public Decision {
public:
    void Execute() override;
};

}  // namespace fw
