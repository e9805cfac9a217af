/*
 * Shows the finish layout whose order constant matches the level and hides the others, each time
 * the coins system raises Ready.
 */
#include "finish/plates/finish_plate_activator.h"

#include "contracts/finish/i_finish_coins_system.h"
#include "platform/game_object.h"

namespace fw {

void FinishPlateActivator::Awake() {
    finishCoinsSystem = engine::FindObjectOfType<IFinishCoinsSystem>();
}

void FinishPlateActivator::OnEnable() {
    // Awake may have run before the coins system could be found, so the lookup is repeated before
    // subscribing.
    if (!finishCoinsSystem) finishCoinsSystem = engine::FindObjectOfType<IFinishCoinsSystem>();
    if (auto* coins = finishCoinsSystem.Get())
        subscriptions.Add(coins->Ready(), this, &FinishPlateActivator::FinishCoinsSystem_Ready);
}

void FinishPlateActivator::OnDisable() {
    subscriptions.Clear();
}

void FinishPlateActivator::Activate(int levelId) {
    // The remainder makes the layouts repeat every four levels: level 6 gives 6 % 4 = 2, as level
    // 2 does.
    const int order = (useLevelConstant ? levelConstant : levelId) % 4;
    auto show = [order](engine::Ref<engine::GameObject>& layout, int constant) {
        // Each layout that is set gets switched either way, so the choice of an earlier level does
        // not stay visible.
        if (auto* go = layout.Get()) go->SetActive(order == constant);
    };
    show(verticalLineBonus, VERTICAL_LINE_LEVEL_ORDER);
    show(horizontalLineBonus, HORIZONTAL_LINE_LEVEL_ORDER);
    show(verticalQuadBones, VERTICAL_QUADS_LEVEL_ORDER);
    show(horizontalQuadBonus, HORIZONTAL_QUADS_LEVEL_ORDER);
}

void FinishPlateActivator::FinishCoinsSystem_Ready(void*, const FinishCoinsSystemReadyArgs& e) {
    Activate(e.LevelId());
}

}  // namespace fw
