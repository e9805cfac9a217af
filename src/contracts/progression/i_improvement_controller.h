#pragma once
// The owner of the upgrade tables and the stored upgrade levels. It tells when a speed or a
// finish-bonus upgrade was bought, and gives the effect of a bicycle's stored level: the ride
// reads the speed bonus, the finish plates the finish-bonus rate.
#include "contracts/game/cycle_id.h"
#include "contracts/progression/improvement.h"
#include "platform/event.h"

namespace fw {

class IImprovementController {
public:
    virtual ~IImprovementController() = default;

    virtual engine::Event<>& UpdateImprovementFinishBonus() = 0;
    virtual engine::Event<>& UpdateImprovementSpeed() = 0;

    // The speed bonus of the bicycle's stored speed level, a fraction: the target speed is
    // multiplied by (1 + bonus).
    virtual float GetMaxSpeedBonus(CycleId bicycleId) const = 0;
    // The finish-bonus rate of the bicycle's stored finish-bonus level, a fraction: a plate of
    // award a pays a + rate × a.
    virtual float GetFinishBonusRate(CycleId bicycleId) const = 0;
    // The bicycle's stored level of the kind (the channel statistics report it after a sale).
    virtual int GetImprovementLevel(CycleId bicycleId, ImprovementType kind) const = 0;
    // Whether a next level of the kind exists for the bicycle, with its price (coins) and level.
    virtual bool TryGetNextImprovementsGradePrice(CycleId bicycleId, ImprovementType kind,
                                                  int& price, int& gradeIndex) const = 0;
};

}  // namespace fw
