/*
 * Compares the player's speed with stuckedSpeed in every frame between the start of play and the
 * death or finish. isStucked means that a slow phase is being timed, not that Stuck was raised;
 * either event ends the phase.
 */
#include "race/recovery/player_stuck_system.h"

#include "contracts/ride/i_player.h"
#include "contracts/shell/i_play_controller.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace fw {

void PlayerStuckSystem::OnEnable() {
    player = engine::FindObjectOfType<IPlayer>();
    if (auto* p = player.Get()) {
        subscriptions.Add(p->Die(), this, &PlayerStuckSystem::Player_Die);
        subscriptions.Add(p->Finish(), this, &PlayerStuckSystem::Player_Finish);
    }
    playController = engine::FindObjectOfType<IPlayController>();
    if (auto* pc = playController.Get())
        subscriptions.Add(pc->StartPlaying(), this,
                          &PlayerStuckSystem::PlayController_StartPlaying);
}

void PlayerStuckSystem::OnDisable() {
    subscriptions.Clear();
}

void PlayerStuckSystem::Update() {
    if (!isPlayStarted) return;
    const auto* p = player.Get();
    if (!p) return;
    const float v = engine::Vec3::Magnitude(p->Velocity());
    if (!isStucked) {
        // A standing phase is timed from the next frame on.
        if (v < stuckedSpeed) isStucked = true;
        return;
    }
    // Unstuck is raised even when the phase was too short for Stuck, so listeners may get it
    // alone.
    if (v >= stuckedSpeed) {
        stuckedTimer = 0.0f;
        isStucked = false;
        unstuck.Invoke(this);
        return;
    }
    stuckedTimer += engine::Time::deltaTime();
    // The limit must be exceeded: with frames of 0.5 s and a limit of 2 s, the fifth timed frame
    // (2.5 s) raises Stuck. The next slow frame then opens a new phase.
    if (stuckedTimer > stuckedNotifyTime) {
        stuck.Invoke(this);
        stuckedTimer = 0.0f;
        isStucked = false;
    }
}

void PlayerStuckSystem::PlayController_StartPlaying(void*, const LevelArgs&) {
    isPlayStarted = true;
}

void PlayerStuckSystem::Player_Die(void*, const PlayerDieArgs&) {
    isPlayStarted = false;
}

void PlayerStuckSystem::Player_Finish(void*, const FinishArgs&) {
    isPlayStarted = false;
}

}  // namespace fw
