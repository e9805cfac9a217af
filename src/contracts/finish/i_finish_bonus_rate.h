#pragma once
// Where the finish plates read the finish bonus of the bicycle being ridden: the rate by which
// its upgrades raise every plate's amount (0.25 pays a quarter more). The upgrades raise
// FinishBonusChange when the bicycle or its finish-bonus level changes; without a source in the
// scenes the plates pay their base amounts.
#include "platform/event.h"

namespace fw {

class IFinishBonusRate {
public:
    virtual ~IFinishBonusRate() = default;

    virtual float FinishBonusRate() const = 0;
    virtual engine::Event<>& FinishBonusChange() = 0;
};

}  // namespace fw
