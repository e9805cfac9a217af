#pragma once
// Stand-ins for the bicycle catalogue and the improvement controller, for the areas that read
// the selected bicycle and its upgrade effects (the ride's speed bonus, the plates' finish
// bonus): the test sets the current bicycle and the effect of each bicycle, and raises the
// selection and upgrade events.
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/progression/i_improvement_controller.h"
#include "platform/behaviour.h"

#include <array>
#include <vector>

namespace fw::testing {

class FakeBicyclesDictionary : public engine::Behaviour, public IBicyclesDictionary {
public:
    BicycleUnlock current;
    bool canPlay = true;
    bool unlocked = true;

    // Makes the type current and raises SelectBicycle, as a carousel move does.
    void Select(CycleId type) {
        current.BicycleType = type;
        selectBicycle.Invoke(this, BicycleProviderArgs(current, unlocked));
    }

    engine::Event<BicycleProviderArgs>& SelectBicycle() override { return selectBicycle; }
    bool IsCurrentBicycleCanPlay() const override { return canPlay; }
    bool IsCurrentBicycleUnlockedByTrack() const override { return unlocked; }
    CycleId BicycleTypeAtTrackStart() const override { return atTrackStart; }
    void SetBicycleTypeAtTrackStart(CycleId value) override { atTrackStart = value; }
    const std::vector<BicycleUnlock>& GetBicyclesList() const override { return list; }
    std::vector<CycleId> GetTypesUnlockedByRV() const override { return {}; }
    const BicycleUnlock& GetCurrentBicycle() const override { return current; }
    bool HasLockedBicycleForPromo() const override { return false; }
    bool HasLockedBicycle() const override { return false; }
    void SelectNextBicycle() override {}
    void SelectPreviousBicycle() override {}
    void SelectBicycleByType(CycleId bicycleType) override { Select(bicycleType); }
    void Reinitialize() override { Select(current.BicycleType); }
    void UnlockCurrentBicycle() override { canPlay = true; }
    void RefreshBicycle() override { Select(current.BicycleType); }
    bool AddUnlockRVTime(const BicycleUnlock&) override { return false; }
    int GetUnlockRVTime(const BicycleUnlock&) const override { return 0; }

    engine::Event<BicycleProviderArgs> selectBicycle;
    std::vector<BicycleUnlock> list;
    CycleId atTrackStart = CycleId::Default;
};

class FakeImprovementController : public engine::Behaviour, public IImprovementController {
public:
    // The effect of each bicycle's stored level, by CycleId.
    std::array<float, kCycleIdCount> speedBonus{};
    std::array<float, kCycleIdCount> finishBonusRate{};

    engine::Event<>& UpdateImprovementFinishBonus() override { return finishBonus; }
    engine::Event<>& UpdateImprovementSpeed() override { return speed; }
    float GetMaxSpeedBonus(CycleId id) const override {
        return speedBonus[static_cast<std::size_t>(id)];
    }
    float GetFinishBonusRate(CycleId id) const override {
        return finishBonusRate[static_cast<std::size_t>(id)];
    }
    int GetImprovementLevel(CycleId, ImprovementType) const override { return 0; }
    bool TryGetNextImprovementsGradePrice(CycleId, ImprovementType, int& price,
                                          int& gradeIndex) const override {
        price = gradeIndex = 0;
        return false;
    }

    engine::Event<> finishBonus;
    engine::Event<> speed;
};

}  // namespace fw::testing
