#pragma once
// The multiplier a result screen applies to the plate coins: whole, and never below 1.
#include "platform/event.h"

#include <algorithm>

namespace fw {

class ClaimFactorArgs : public engine::EventArgs {
public:
    // A factor of 0.5 gives 1, 2.9 gives 2.
    explicit ClaimFactorArgs(float factor)
        : claimFactor(static_cast<int>(std::max(factor, 1.0f))) {}
    int ClaimFactor() const { return claimFactor; }

private:
    int claimFactor;
};

}  // namespace fw
