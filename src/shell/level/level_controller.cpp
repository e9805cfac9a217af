#include "shell/level/level_controller.h"

#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/race/resurection_state.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/time.h"

#include <fmt/format.h>

#include <utility>

namespace fw {

bool LevelController::IsLevelLoadedByRestart = false;

void LevelController::Awake() {
    bonusTrackCounter = engine::FindObjectOfType<IBonusTrackCounter>();
    userConfig = engine::FindObjectOfType<IUserConfig>();
    if (const auto* counter = bonusTrackCounter.Get()) {
        isBonusTrack = counter->Progress01() >= 1.0f;
        bonusTrackId = counter->TrackCompletedId() + 1;
        bonusTrackLastPlayedId = counter->TrackCompletedId();
    } else {
        engine::Log::Warning("[LevelController] no bonus-track counter in the loaded scenes");
    }
    if (!userConfig)
        engine::Log::Warning("[LevelController] no player profile in the loaded scenes");
}

void LevelController::OnEnable() {
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    if (auto* p = player.Get()) {
        subscriptions.Add(p->Finish(), this, &LevelController::Player_Finish);
        subscriptions.Add(p->Die(), this, &LevelController::Player_Die);
    }
    playController = engine::FindObjectOfType<IPlayController>();
    if (auto* pc = playController.Get())
        subscriptions.Add(pc->StartPlaying(), this, &LevelController::PlayController_StartPlaying);
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &LevelController::SceneManager_SceneLoadComplete);
}

void LevelController::OnDisable() {
    subscriptions.Clear();
}

LevelArgs LevelController::CurrentArgs() const {
    return LevelArgs(currentLevelId, bonusTrackId, isBonusTrack);
}

void LevelController::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs& e) {
    ++sceneLoadedCounter;
    const auto* counter = bonusTrackCounter.Get();
    isBonusTrack = e.IsBonusTrack() && counter && counter->Progress01() >= 1.0f;

    if (isBonusTrack) {
        const int dueBonusId = counter->TrackCompletedId() + 1;
        isFirstTry = bonusTrackLastPlayedId != dueBonusId;
        bonusTrackId = dueBonusId;
        bonusTrackLastPlayedId = dueBonusId;
    } else if (currentLevelId != e.LevelId()) {
        isFirstTry = true;
        levelStart.Invoke(this, LevelArgs(e.LevelId(), bonusTrackId, false));
    } else if (isFirstTry) {
        // The first reload of a level counts as its start too; later reloads do not.
        levelStart.Invoke(this, LevelArgs(currentLevelId, bonusTrackId, false));
        isFirstTry = false;
    }

    const auto* profile = userConfig.Get();
    currentLevelId = (profile ? profile->LevelFinishedId() : 0) + 1;

    ready.Invoke(this);
    // Callbacks registered while Ready was raised run in this pass; ones registered by a
    // callback wait for the next Ready.
    auto pending = std::exchange(callbacks, {});
    for (auto& callback : pending)
        if (callback) callback();
}

void LevelController::PlayController_StartPlaying(void*, const LevelArgs&) {
    levelStartPlayingTime = engine::Time::time();
}

void LevelController::HandlePlayerFinish() {
    physics::Physics::SetGravity({0.0f, -kFinishGravity, 0.0f});
    levelComplete.Invoke(this, CurrentArgs());
}

void LevelController::SetPlayer(IPlayer* value) {
    if (player) return;
    player = value;
    if (!value || !isActiveAndEnabled()) return;
    // Ended with the rest in OnDisable.
    subscriptions.Add(value->Finish(), this, &LevelController::Player_Finish);
    subscriptions.Add(value->Die(), this, &LevelController::Player_Die);
}

void LevelController::Player_Finish(void*, const FinishArgs&) {
    HandlePlayerFinish();
}

void LevelController::Player_Die(void*, const PlayerDieArgs&) {
    const auto* p = player.Get();
    if (!p) return;
    levelFail.Invoke(
        this,
        LevelFailArgs(currentLevelId, engine::Time::time() - levelStartPlayingTime,
                      p->FrontWheelPosition(), engine::Vec3::Magnitude(p->VelocityLastFrame())));
}

void LevelController::Restart() {
    levelRestart.Invoke(this, CurrentArgs());
}

void LevelController::Revive() {
    // Set before anything else: every component that resets during the reload reads it.
    ResurectionState::IsResurrectionRequired = true;
    levelContinue.Invoke(this, CurrentArgs());
    // The reload throws the rivals away; the path mover keeps how far each had come, so the
    // reloaded track puts them back there. It belongs to the track scene: looked up again once
    // the track it was found in is gone.
    if (!wayPathLoaderMover) wayPathLoaderMover = engine::FindObjectOfType<IWayPathLoaderMover>();
    if (auto* mover = wayPathLoaderMover.Get())
        mover->Save();
    else
        engine::Log::Warning(
            "[LevelController] no path mover in the loaded scenes; the rivals "
            "of the revived track are placed anew");
    if (auto* sm = sceneManager.Get()) {
        sm->RestartCurrentLevel();
    } else {
        engine::Log::Error("[LevelController] no scene manager to reload the level for a revive");
        // No reload follows, so no reset would ever clear the flag for the next load.
        ResurectionState::IsResurrectionRequired = false;
    }
}

std::string LevelController::GetCurrentLevelNameInAmplitudeFormat() const {
    if (isBonusTrack) return fmt::format("BonusTrack_{}", bonusTrackId);
    return fmt::format("{}_{}", currentLevelId, LevelArgs::ActiveSceneName());
}

void LevelController::SetLevelComplete() {
    levelComplete.Invoke(this, CurrentArgs());
}

void LevelController::OnReady(std::function<void()> onReady) {
    callbacks.push_back(std::move(onReady));
}

}  // namespace fw
