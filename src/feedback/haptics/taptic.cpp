/*
 * Turns race events into haptic calls behind one gate. OnEnable subscribes to the event sources it
 * finds, the race handlers ask CanVibrate, and Vibrate passes the chosen kind to the current
 * haptics. The gate rests on three shared values: the profile's switch, whether play has started,
 * and when. Play start sets the last two, and the beginning of a scene unload closes the gate
 * again.
 */
#include "feedback/haptics/taptic.h"

#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace fw {

using haptics::HapticKind;

void Taptic::Start() {
    if (!userConfig) userConfig = engine::FindObjectOfType<IUserConfig>();
    // The subscription made in OnEnable only brings changes, so the switch's present value is read
    // here. Without a profile isActive keeps its default, true.
    if (auto* profile = userConfig.Get()) isActive = profile->TapticIsActive();
}

// Each source is optional, and one that is not found is skipped until the next enable. OnDisable
// clears all the subscriptions, so enabling again does not double them.
void Taptic::OnEnable() {
    userConfig = engine::FindObjectOfType<IUserConfig>();
    if (auto* profile = userConfig.Get())
        subscriptions.Add(profile->ChangeVibroStatus(), this,
                          &Taptic::UserConfig_ChangeVibroStatus);
    if (auto* play = engine::FindObjectOfType<IPlayController>())
        subscriptions.Add(play->StartPlaying(), this, &Taptic::PlayController_StartPlaying);
    if (auto* scenes = engine::FindObjectOfType<ISceneManager>())
        subscriptions.Add(scenes->SceneUnloadBegin(), this, &Taptic::SceneManager_SceneUnloadBegin);
    if (auto* player = engine::FindObjectOfType<IPlayer>()) {
        subscriptions.Add(player->Shake(), this, &Taptic::Player_Shake);
        subscriptions.Add(player->ContactWithFinishPlate(), this,
                          &Taptic::Player_ContactWithFinishPlate);
        subscriptions.Add(player->RampEnter(), this, &Taptic::Player_RampEnter);
        subscriptions.Add(player->GroundStatusChange(), this, &Taptic::Player_GroundStatusChange);
        subscriptions.Add(player->Finish(), this, &Taptic::Player_Finish);
    }
    if (auto* mover = engine::FindObjectOfType<IWayPathLoaderMover>())
        subscriptions.Add(mover->PlayerDestroyEnemy(), this,
                          &Taptic::WayPathLoaderMover_PlayerDestroyEnemy);
}

void Taptic::OnDisable() {
    subscriptions.Clear();
}

bool Taptic::CanVibrate() const {
    // The comparison is strict: with play started at 12 s, a bump at 13 s is still dropped and one
    // at 13.1 s is felt.
    return isActive && isPlayerStarted && engine::Time::time() - playStartTime > kQuietSeconds;
}

void Taptic::Vibrate(HapticKind kind, const char* debugLine) {
    // The log line is written before the device is looked up, so debugging works where there are
    // no haptics.
    if (IsDebug) engine::Log::Info(debugLine);
    if (haptics::Haptics* h = haptics::Haptics::Current()) h->Play(kind);
}

void Taptic::PlayController_StartPlaying(void*, const LevelArgs&) {
    isPlayerStarted = true;
    // Every start of play begins a new quiet period, even if play was already marked as started.
    playStartTime = engine::Time::time();
    if (IsDebug) engine::Log::Info("Taptic isPlayerStarted = true");
}

void Taptic::SceneManager_SceneUnloadBegin(void*, const SceneLoadArgs&) {
    isPlayerStarted = false;
}

void Taptic::UserConfig_ChangeVibroStatus(void*, const bool& value) {
    isActive = value;
}

void Taptic::Player_Shake(void*) {
    if (CanVibrate()) Vibrate(HapticKind::LightImpact, "TAPTIC Player_Shake");
}

void Taptic::Player_ContactWithFinishPlate(void*, const PlayerCollisionArgs&) {
    if (CanVibrate()) Vibrate(HapticKind::HeavyImpact, "TAPTIC Player_ContactWithFinishPlate");
}

void Taptic::Player_RampEnter(void*) {
    if (CanVibrate()) Vibrate(HapticKind::Success, "TAPTIC Player_RampEnter");
}

void Taptic::Player_GroundStatusChange(void*, const PlayerGroundArgs& e) {
    // The event reports both directions; only touching down vibrates, leaving the ground does not.
    if (e.IsGround() && CanVibrate())
        Vibrate(HapticKind::Success, "TAPTIC Player_GroundStatusChange");
}

void Taptic::Player_Finish(void*, const FinishArgs&) {
    // The gate is asked once for the whole pattern; the pulses then go straight to Vibrate.
    if (CanVibrate()) StartCoroutine(FinishPattern());
}

void Taptic::WayPathLoaderMover_PlayerDestroyEnemy(void*) {
    if (CanVibrate())
        Vibrate(HapticKind::HeavyImpact, "TAPTIC WayPathLoaderMover_PlayerDestroyEnemy");
}

engine::Routine Taptic::FinishPattern() {
    for (int i = 0; i < kFinishPulses; ++i) {
        Vibrate(HapticKind::LightImpact, "TAPTIC Player_Finish");
        // Pulses fall at about 0, 0.25, 0.5 and 0.75 s. The wait also follows the last one, so the
        // routine ends near 1 s.
        co_await engine::WaitSeconds(kFinishPulseSeconds);
    }
}

}  // namespace fw
