/*
 * Joins the upgrade tables in CycleConfigDB with the stored levels in CycleDB: a query loads the
 * bicycle's level and looks it up in that bicycle's table. Awake has to register the tables before
 * queries can use them. A sale takes the opposite path, raising a level and saving it before
 * listeners are told, so that a listener who queries back gets the new value.
 */
#include "progression/improvements/improvement_controller.h"

#include "contracts/progression/i_improvements_store.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "progression/improvements/cycle_config_db.h"
#include "progression/improvements/cycle_db.h"

namespace fw {

void ImprovementController::Awake() {
    CycleDB::Preload();
    CycleConfigDB::Init();
    // Each table is picked by the numeric value of its id, so a table stored at another index
    // would be used for the wrong bicycle.
    for (CycleId id : AllCycleIds())
        CycleConfigDB::Add(id, improvementConfigs[static_cast<std::size_t>(id)]);
    store = engine::FindObjectOfType<IImprovementsStore>();
    if (!store)
        engine::Log::Warning("[ImprovementController] no upgrade store in the loaded scenes");
}

void ImprovementController::OnEnable() {
    // Awake may have found no store, so the search is repeated. If it fails again, sales go
    // unheard until a later OnEnable finds one.
    if (!store) store = engine::FindObjectOfType<IImprovementsStore>();
    if (auto* s = store.Get())
        subscriptions.Add(s->SaleImprovement(), this,
                          &ImprovementController::Store_SaleImprovement);
}

void ImprovementController::OnDisable() {
    subscriptions.Clear();
}

const ImprovementConfig& ImprovementController::GetImprovementConfigByBicycle(CycleId id) const {
    return CycleConfigDB::Get(id);
}

float ImprovementController::GetMaxSpeedBonus(CycleId bicycleId) const {
    return CycleConfigDB::Get(bicycleId).GetMaxSpeed(CycleDB::LoadCycle(bicycleId).maxSpeed).value;
}

float ImprovementController::GetFinishBonusRate(CycleId bicycleId) const {
    return CycleConfigDB::Get(bicycleId)
        .GetFinishBonus(CycleDB::LoadCycle(bicycleId).finishBonus)
        .value;
}

int ImprovementController::GetImprovementLevel(CycleId bicycleId, ImprovementType kind) const {
    const CycleModel model = CycleDB::LoadCycle(bicycleId);
    switch (kind) {
        case ImprovementType::Speed:
            return model.maxSpeed;
        case ImprovementType::Handling:
            return model.handling;
        case ImprovementType::FinishBonus:
            return model.finishBonus;
    }
    return 0;
}

// Looks up the level after the stored one. With handling stored at 2 it asks for level 3 and, if
// the table has it, returns that price and a gradeIndex of 3. Otherwise both outputs become 0, so
// callers must go by the result: a price of 0 can also mean a free upgrade.
bool ImprovementController::TryGetNextImprovementsGradePrice(CycleId bicycleId,
                                                             ImprovementType kind, int& price,
                                                             int& gradeIndex) const {
    const CycleModel model = CycleDB::LoadCycle(bicycleId);
    const ImprovementConfig& config = CycleConfigDB::Get(bicycleId);
    int level = 0;
    DataPair next;
    bool found = false;
    switch (kind) {
        case ImprovementType::Speed:
            level = model.maxSpeed;
            found = config.TryGetMaxSpeed(level + 1, next);
            break;
        case ImprovementType::Handling:
            level = model.handling;
            found = config.TryGetHandling(level + 1, next);
            break;
        case ImprovementType::FinishBonus:
            level = model.finishBonus;
            found = config.TryGetFinishBonus(level + 1, next);
            break;
    }
    if (!found) {
        price = 0;
        gradeIndex = 0;
        return false;
    }
    price = next.price;
    gradeIndex = level + 1;
    // The first speed upgrade of every bicycle is free.
    if (kind == ImprovementType::Speed && model.maxSpeed == 0) price = 0;
    return true;
}

// Raises neither update event, so listeners keep the values they last read until they ask again.
void ImprovementController::ResetCycleDB() {
    CycleDB::Reset();
}

// The new level must be saved before this returns, because the store's Sale refills its showcase
// from the stored level right after raising the event.
void ImprovementController::Store_SaleImprovement(void*, const SaledImprovementsArgs& e) {
    const Improvement* improvement = e.GetImprovement();
    if (!improvement) return;
    // The model is a local value; the raised level takes effect through SaveCycle below.
    CycleModel model = CycleDB::LoadCycle(e.BicycleId());
    // A level at the top of what is stored stays there instead of overflowing.
    auto raise = [](int& level) {
        if (level < CycleDB::kMaxLevel) ++level;
    };
    switch (improvement->Type()) {
        case ImprovementType::Speed:
            raise(model.maxSpeed);
            break;
        case ImprovementType::Handling:
            raise(model.handling);
            break;
        case ImprovementType::FinishBonus:
            raise(model.finishBonus);
            break;
    }
    CycleDB::SaveCycle(model);
    // Sent after the save, since listeners read back through the stored level, as
    // FinishBonusRateSource does with GetFinishBonusRate. A handling sale raises neither event.
    if (improvement->Type() == ImprovementType::Speed) updateImprovementSpeed.Invoke(this);
    if (improvement->Type() == ImprovementType::FinishBonus)
        updateImprovementFinishBonus.Invoke(this);
}

}  // namespace fw
