#pragma once
// The owner of the bicycles' upgrade tables and stored levels. At creation it loads every stored
// level and takes the 35 tables; when the upgrade store sells an upgrade it raises the bicycle's
// level and saves it at once, and tells the ride (speed) or the finish plates (finish bonus).
#include "contracts/progression/i_improvement_controller.h"
#include "contracts/progression/improvement_args.h"
#include "contracts/progression/improvement_config.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <array>

namespace fw {

class IImprovementsStore;

class ImprovementController : public engine::Behaviour, public IImprovementController {
public:
    // One table per bicycle in CycleId order, filled by the scene that makes the component
    // before it wakes (the data files "DefaultBicycle", "MTBBicycle", ..., "Concept_Cycle_25").
    std::array<ImprovementConfig, kCycleIdCount> improvementConfigs;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Event<>& UpdateImprovementFinishBonus() override {
        return updateImprovementFinishBonus;
    }
    engine::Event<>& UpdateImprovementSpeed() override { return updateImprovementSpeed; }
    float GetMaxSpeedBonus(CycleId bicycleId) const override;
    float GetFinishBonusRate(CycleId bicycleId) const override;
    int GetImprovementLevel(CycleId bicycleId, ImprovementType kind) const override;
    bool TryGetNextImprovementsGradePrice(CycleId bicycleId, ImprovementType kind, int& price,
                                          int& gradeIndex) const override;

    const ImprovementConfig& GetImprovementConfigByBicycle(CycleId id) const;
    // Writes fresh records (all levels 0) for every bicycle.
    void ResetCycleDB();

    // The reaction to a sale of the store.
    void Store_SaleImprovement(void* sender, const SaledImprovementsArgs& e);

private:
    engine::Event<> updateImprovementFinishBonus;
    engine::Event<> updateImprovementSpeed;
    engine::Ref<IImprovementsStore> store;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
