#pragma once
// The device-wide A/B test "ABTest_ORLevelsMassRivals": every installation is put once into
// group A or B, kept in the preference store and reported to the analytics as a set-once user
// property. A group set by hand (IsRandom off) overwrites the stored one at every start.
#include "contracts/liveops/ab_mode.h"
#include "platform/behaviour.h"

namespace fw {

class ABTest : public engine::Behaviour, public IABTest {
public:
    // Wakes before the services and screens that ask it.
    static constexpr int kExecutionOrder = -50;
    static constexpr const char* Key = "ABTest_ORLevelsMassRivals";

    // --- set in the scene
    bool IsRandom = true;
    ABMode ModeManual = ABMode::A;

    ABMode Mode() const override { return mode; }

    static ABTest* GetInstance() { return instance; }

    void Awake() override;
    void OnDestroy() override;

private:
    static ABTest* instance;
    ABMode mode = ABMode::A;
};

}  // namespace fw
