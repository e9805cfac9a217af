/*
 * Keeps the progress towards the next bonus track and the number of bonus tracks completed, both
 * in the player prefs. Awake loads them, and each finish of the current rider moves the progress
 * on and saves. Scene loads move the finish subscription to the new rider, while the level
 * controller's Ready event records the progress a track began with.
 */
#include "finish/bonus/bonus_track_counter.h"

#include "contracts/ride/i_player.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"

#include <algorithm>
#include <cmath>

namespace fw {

void BonusTrackCounter::Awake() {
    levelController = engine::FindObjectOfType<ILevelController>();
    Load();
}

void BonusTrackCounter::OnEnable() {
    if (!levelController) levelController = engine::FindObjectOfType<ILevelController>();
    if (auto* lc = levelController.Get())
        subscriptions.Add(lc->Ready(), this, &BonusTrackCounter::LevelController_Ready);
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &BonusTrackCounter::SceneManager_SceneLoadComplete);
    ListenToPlayer(engine::FindObjectOfType<IPlayer>());
}

void BonusTrackCounter::OnDisable() {
    subscriptions.Clear();
    ListenToPlayer(nullptr);
}

void BonusTrackCounter::ListenToPlayer(IPlayer* value) {
    // The same rider again keeps its single subscription, so one finish is not counted twice. Null
    // passes on, to clear the subscription.
    if (value && player.Get() == value) return;
    playerSubscriptions.Clear();
    player = value;
    if (value) playerSubscriptions.Add(value->Finish(), this, &BonusTrackCounter::Player_Finish);
}

void BonusTrackCounter::Load() {
    const float stored = engine::PlayerPrefs::GetFloat(keyProgress, 0.0f);
    // Clamping would let NaN through, since its comparisons are all false, and adding steps to it
    // could never reach 1.
    if (std::isnan(stored)) {
        engine::Log::Warning("[BonusTrackCounter] stored {} is not a number; reading 0",
                             keyProgress);
        progress01 = 0.0f;
    } else {
        progress01 = std::clamp(stored, 0.0f, 1.0f);
    }
    trackCompletedId =
        std::clamp(engine::PlayerPrefs::GetInt(keyTrackCompletedId, 0), 0, kMaxTrackCompletedId);
}

void BonusTrackCounter::Save() {
    engine::PlayerPrefs::SetFloat(keyProgress, progress01);
    engine::PlayerPrefs::SetInt(keyTrackCompletedId, trackCompletedId);
}

void BonusTrackCounter::CountCompleted() {
    // The cap lies one below the largest int, so the addition here cannot overflow.
    trackCompletedId = std::min(trackCompletedId + 1, kMaxTrackCompletedId);
}

void BonusTrackCounter::SetFullProgress() {
    progress01 = 1.0f;
    Save();
}

void BonusTrackCounter::SkipBonusTrack() {
    // Skipping leaves the same state as finishing the bonus track: progress back at 0.1 and one
    // more completed.
    progress01 = kProgressAfterBonusTrack;
    CountCompleted();
    Save();
}

void BonusTrackCounter::HandlePlayerFinish() {
    // The first rule reads the progress itself, not Progress01: a due bonus track finished
    // while bonus tracks are off still counts as completed.
    if (progress01 >= 1.0f) {
        progress01 = kProgressAfterBonusTrack;
        CountCompleted();
    } else if (progress01 == kProgressAfterBonusTrack) {
        progress01 = 0.2f;
    } else if (isBonusTrackEnabled) {
        progress01 = std::clamp(progress01 + progressIncreasePerLevelComplete, 0.0f, 1.0f);
    }
    Save();
}

void BonusTrackCounter::LevelController_Ready(void*) {
    // Copied before the finish changes progress01, so both the old and the new value can be read
    // afterwards.
    progressAtTrackStart01 = progress01;
}

// The counter outlives the tracks and every track brings its own rider.
void BonusTrackCounter::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    ListenToPlayer(engine::FindObjectOfType<IPlayer>());
}

void BonusTrackCounter::Player_Finish(void*, const FinishArgs&) {
    HandlePlayerFinish();
}

}  // namespace fw
