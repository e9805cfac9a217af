/*
 * Turns the rider's movement along z into a running reward. A scene load rebinds the counter to
 * the new rider and player system, whose restore event calls ResetCounter to fix the start point
 * and finish line. From then on Update adds each frame's step and publishes the totals, until the
 * finish event or the rider's position ends the ride.
 */
#include "finish/bonus/bonus_bonus_track_reward_counter.h"

#include "contracts/finish/i_finish_group.h"
#include "contracts/race/i_player_system.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>

namespace fw {

void BonusBonusTrackRewardCounter::Awake() {
    player = engine::FindObjectOfType<IPlayer>();
    playerSystem = engine::FindObjectOfType<IPlayerSystem>();
}

void BonusBonusTrackRewardCounter::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &BonusBonusTrackRewardCounter::SceneManager_SceneLoadComplete);
    // Covers a track that is already loaded when the counter is enabled; later ones arrive through
    // the scene event.
    ListenToTrack();
}

void BonusBonusTrackRewardCounter::OnDisable() {
    subscriptions.Clear();
    trackSubscriptions.Clear();
}

// Each track brings its own rider and restore system; the counter outlives them. The restore of
// a load follows the load's announcement, so the counter is listening when it comes.
void BonusBonusTrackRewardCounter::ListenToTrack() {
    // Only the track's subscriptions are dropped; the scene manager's must survive to announce the
    // next track.
    trackSubscriptions.Clear();
    player = engine::FindObjectOfType<IPlayer>();
    playerSystem = engine::FindObjectOfType<IPlayerSystem>();
    if (auto* p = player.Get())
        trackSubscriptions.Add(p->Finish(), this, &BonusBonusTrackRewardCounter::Player_Finish);
    if (auto* ps = playerSystem.Get())
        trackSubscriptions.Add(ps->RestoreComplete(), this,
                               &BonusBonusTrackRewardCounter::PlayerSystem_RestoreComplete);
}

float BonusBonusTrackRewardCounter::Distance() const {
    // From a start at z 10, a rider at z 35 has covered 25 m; one at z 4 reads 0, not -6.
    return std::clamp(playerCurrentPosition.z - playerStartPosition.z, 0.0f, kMaxDistance);
}

void BonusBonusTrackRewardCounter::ResetCounter() {
    const IPlayer* p = player.Get();
    playerStartPosition = p ? p->Center() : engine::Vector3(0.0f);
    playerCurrentPosition = playerStartPosition;
    rewardAmount = 0.0f;
    // Update stays idle until this first becomes true, so nothing is counted before the first
    // restore.
    isPlayingStarted = true;
    isPlayerFinished = false;
    const IFinishGroup* group = engine::FindObjectOfType<IFinishGroup>();
    finishZone = group ? group->FinishLineCenter() : nullptr;
    // Without a finish line the length is 0, and Update counts nothing as long as finishZone is
    // null.
    levelDistance = finishZone ? std::fabs(finishZone->position().z - playerStartPosition.z) : 0.0f;
}

void BonusBonusTrackRewardCounter::Update() {
    if (!isPlayingStarted || isPlayerFinished) return;
    const engine::Transform* finish = finishZone.Get();
    const IPlayer* p = player.Get();
    if (!finish || !p) return;
    const engine::Vector3 c = p->Center();
    // The frame that finds the rider past the line ends the ride before its step is added, so it
    // raises no update.
    if (c.z > finish->position().z) {
        isPlayerFinished = true;
        return;
    }
    const float d = c.z - playerCurrentPosition.z;
    const float f = d < 0.0f ? rewardNegativeRatio : rewardPositiveRatio;
    // With all factors at 1, a reward of 5 and a step of 2 m gives 7; a step of -10 m from there
    // gives 0, and later forward metres build up from 0 again.
    rewardAmount = std::max(0.0f, rewardAmount + d * rewardRatioPerUnit * f);
    playerCurrentPosition = c;
    updateValues.Invoke(this, BonusTrackRewardCounterArgs(Distance(), rewardAmount, levelDistance));
}

void BonusBonusTrackRewardCounter::Player_Finish(void*, const FinishArgs&) {
    isPlayerFinished = true;
}

void BonusBonusTrackRewardCounter::PlayerSystem_RestoreComplete(void*) {
    ResetCounter();
}

void BonusBonusTrackRewardCounter::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    ListenToTrack();
}

}  // namespace fw
