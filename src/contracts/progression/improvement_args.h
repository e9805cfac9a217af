#pragma once
// The upgrade store's two announcements: the showcase was refilled, and an upgrade was bought for
// a bicycle.
#include "contracts/game/cycle_id.h"
#include "contracts/progression/improvement.h"
#include "platform/event.h"

namespace fw {

class ShowcaseImprovementArgs : public engine::EventArgs {
public:
    explicit ShowcaseImprovementArgs(const ImprovementsStoreShowCase& showCase)
        : showCase(&showCase) {}
    const ImprovementsStoreShowCase& ShowCase() const { return *showCase; }

private:
    const ImprovementsStoreShowCase* showCase;
};

class SaledImprovementsArgs : public engine::EventArgs {
public:
    SaledImprovementsArgs(const Improvement* improvement, CycleId bicycleId)
        : improvement(improvement), bicycleId(bicycleId) {}
    // The showcase entry bought; null carries no sale.
    const Improvement* GetImprovement() const { return improvement; }
    CycleId BicycleId() const { return bicycleId; }

private:
    const Improvement* improvement;
    CycleId bicycleId;
};

}  // namespace fw
