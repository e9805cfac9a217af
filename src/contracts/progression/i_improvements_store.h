#pragma once
// The upgrade store as the lobby sees it: the showcase of the bicycle shown and the three sales.
// The store never takes coins; the caller pays (coins or an advert) before it calls a sale.
#include "contracts/progression/improvement_args.h"
#include "platform/event.h"

namespace fw {

class IImprovementsStore {
public:
    virtual ~IImprovementsStore() = default;

    virtual engine::Event<ShowcaseImprovementArgs>& UpdateSaledImprovements() = 0;
    virtual engine::Event<SaledImprovementsArgs>& SaleImprovement() = 0;
    virtual const ImprovementsStoreShowCase& Showcase() const = 0;
    // Each records one purchase of its kind for the bicycle shown.
    virtual void GetSpeedImprovement() = 0;
    virtual void GetHandlingImprovement() = 0;
    virtual void GetFinishBonusImprovement() = 0;
};

}  // namespace fw
