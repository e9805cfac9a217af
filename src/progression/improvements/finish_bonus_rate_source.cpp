/*
 * Answers each request for the finish-bonus rate afresh: the catalogue names the selected bicycle
 * and the improvement controller looks up its rate, with nothing cached here. A change in either
 * source is passed on as one event without a value, so a listener has to read the rate again.
 */
#include "progression/improvements/finish_bonus_rate_source.h"

#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/progression/i_improvement_controller.h"
#include "platform/game_object.h"

namespace fw {

void FinishBonusRateSource::OnEnable() {
    bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    improvementController = engine::FindObjectOfType<IImprovementController>();
    if (auto* d = bicyclesDictionary.Get())
        subscriptions.Add(d->SelectBicycle(), this,
                          &FinishBonusRateSource::BicyclesDictionary_SelectBicycle);
    if (auto* c = improvementController.Get())
        subscriptions.Add(
            c->UpdateImprovementFinishBonus(), this,
            &FinishBonusRateSource::ImprovementController_UpdateImprovementFinishBonus);
}

void FinishBonusRateSource::OnDisable() {
    // Drops both subscriptions, so that the next OnEnable does not add them a second time.
    subscriptions.Clear();
}

float FinishBonusRateSource::FinishBonusRate() const {
    const IBicyclesDictionary* d = bicyclesDictionary.Get();
    const IImprovementController* c = improvementController.Get();
    // Without either one there is no bicycle or no table to ask about.
    if (!d || !c) return 0.0f;
    return c->GetFinishBonusRate(d->GetCurrentBicycle().BicycleType);
}

void FinishBonusRateSource::BicyclesDictionary_SelectBicycle(void*, const BicycleProviderArgs&) {
    finishBonusChange.Invoke(this);
}

void FinishBonusRateSource::ImprovementController_UpdateImprovementFinishBonus(void*) {
    finishBonusChange.Invoke(this);
}

}  // namespace fw
