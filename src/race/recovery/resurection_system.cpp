#include "race/recovery/resurection_system.h"

#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "platform/game_object.h"

namespace fw {

void ResurectionSystem::Start() {
    // A system that comes with the reloaded track starts while the revive is still pending; the
    // crash it would clear is the one the ride sphere is about to go back to.
    if (IsResurrectionRequired) return;
    PlayerPosition = engine::Vec3::zero;
}

void ResurectionSystem::OnEnable() {
    levelController = engine::FindObjectOfType<ILevelController>();
    if (auto* lc = levelController.Get())
        subscriptions.Add(lc->LevelFail(), this, &ResurectionSystem::LevelController_LevelFail);
    playController = engine::FindObjectOfType<IPlayController>();
    if (auto* pc = playController.Get())
        subscriptions.Add(pc->StartPlaying(), this,
                          &ResurectionSystem::PlayController_StartPlaying);
}

void ResurectionSystem::OnDisable() {
    subscriptions.Clear();
}

void ResurectionSystem::LevelController_LevelFail(void*, const LevelFailArgs& e) {
    // Only the last crash counts.
    PlayerPosition = e.Position();
}

void ResurectionSystem::PlayController_StartPlaying(void*, const LevelArgs&) {
    // The stored crash outlives the start of a ride; only the next crash replaces it.
}

}  // namespace fw
