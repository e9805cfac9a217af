/*
 * Exchanges the x and z of two ramps once at start, depending on whether the current level number
 * is even.
 */
#include "finish/plates/finish_ramp_swapper.h"

#include "contracts/shell/i_level_controller.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace fw {

void FinishRampSwapper::Start() {
    if (const auto* level = engine::FindObjectOfType<ILevelController>())
        Swap(level->CurrentLevelId());
}

void FinishRampSwapper::Swap(int levelId) {
    if (levelId % 2 != 0) return;
    auto* left = rampLeft.Get();
    auto* right = rampRight.Get();
    if (!left || !right) return;
    // Both positions are copied before either ramp moves: ramps at (-3, 1, 50) and (3, 2, 50) end
    // at (3, 1, 50) and (-3, 2, 50).
    const engine::Vector3 l = left->transform()->position();
    const engine::Vector3 r = right->transform()->position();
    left->transform()->SetPosition({r.x, l.y, r.z});
    right->transform()->SetPosition({l.x, r.y, l.z});
}

}  // namespace fw
