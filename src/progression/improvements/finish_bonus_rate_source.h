#pragma once
// The finish bonus of the bicycle being ridden, as the finish plates read it: the rate of the
// current bicycle's stored finish-bonus level. It tells the plates again when another bicycle is
// selected or a finish-bonus upgrade is bought, so the numbers on the plates follow at once.
#include "contracts/finish/i_finish_bonus_rate.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IBicyclesDictionary;
class IImprovementController;
class BicycleProviderArgs;

class FinishBonusRateSource : public engine::Behaviour, public IFinishBonusRate {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The rate of the current bicycle (a fraction; 0 without the catalogue or the tables).
    float FinishBonusRate() const override;
    engine::Event<>& FinishBonusChange() override { return finishBonusChange; }

private:
    void BicyclesDictionary_SelectBicycle(void* sender, const BicycleProviderArgs& e);
    void ImprovementController_UpdateImprovementFinishBonus(void* sender);

    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
    engine::Ref<IImprovementController> improvementController;
    engine::Event<> finishBonusChange;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
