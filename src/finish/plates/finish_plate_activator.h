#pragma once
// Shows one of the four plate layouts of a finish area by the level number, so the field changes
// from track to track: 1, 5, 9, ... the vertical line, 2, 6, ... the horizontal line, 3, 7, ...
// the vertical quads, 4, 8, ... the horizontal quads.
#include "contracts/finish/finish_coins_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IFinishCoinsSystem;

class FinishPlateActivator : public engine::Behaviour {
public:
    static constexpr int VERTICAL_LINE_LEVEL_ORDER = 1;
    static constexpr int HORIZONTAL_LINE_LEVEL_ORDER = 2;
    static constexpr int VERTICAL_QUADS_LEVEL_ORDER = 3;
    static constexpr int HORIZONTAL_QUADS_LEVEL_ORDER = 0;

    // Scene data: a fixed level number instead of the loaded one, and the four layouts.
    bool useLevelConstant = false;
    int levelConstant = 1;
    engine::Ref<engine::GameObject> verticalLineBonus;
    engine::Ref<engine::GameObject> horizontalLineBonus;
    engine::Ref<engine::GameObject> verticalQuadBones;
    engine::Ref<engine::GameObject> horizontalQuadBonus;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the layout of the level and hides the others.
    void Activate(int levelId);

private:
    void FinishCoinsSystem_Ready(void* sender, const FinishCoinsSystemReadyArgs& e);

    engine::Ref<IFinishCoinsSystem> finishCoinsSystem;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
