/*
 * Turns the scene load, the finish gate and the level completion into flags that gate a per-frame
 * place computation, and raises an event when the place changes. A load looks up the track's
 * objects again and clears the flags of the previous run; from then on Update compares distances
 * to the finish line. The player's subscription is held apart from the level's and the scene
 * manager's, because the player is exchanged with the track while the other two stay until the
 * disable.
 */
#include "race/standing/leader_controller.h"

#include "contracts/finish/i_finish_group.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"

namespace fw {

void LeaderController::Start() {
    trackSphere = engine::FindObjectOfType<ITrackSphere>();
    pathMover = engine::FindObjectOfType<IWayPathLoaderMover>();
}

void LeaderController::OnEnable() {
    levelController = engine::FindObjectOfType<ILevelController>();
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* lc = levelController.Get())
        subscriptions.Add(lc->LevelComplete(), this,
                          &LeaderController::LevelController_LevelComplete);
    if (auto* sm = sceneManager.Get()) {
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &LeaderController::SceneManager_SceneLoadComplete);
        subscriptions.Add(sm->SceneUnloadBegin(), this,
                          &LeaderController::SceneManager_SceneUnloadBegin);
    }
    // Null is fine here: FindTrack looks for the rider again when a track has loaded.
    ListenToPlayer(engine::FindObjectOfType<IPlayer>());
}

void LeaderController::OnDisable() {
    subscriptions.Clear();
    ListenToPlayer(nullptr);
}

void LeaderController::ListenToPlayer(IPlayer* value) {
    // A rider already listened to must not get the handler a second time. Null passes on and drops
    // the subscription, which OnDisable relies on.
    if (value && player.Get() == value) return;
    playerSubscriptions.Clear();
    player = value;
    if (value)
        playerSubscriptions.Add(value->FinishGateReached(), this,
                                &LeaderController::Player_FinishGateReached);
}

// The controller outlives the tracks: the sphere, the rivals, the rider and the finish line
// are the loaded track's.
void LeaderController::FindTrack() {
    trackSphere = engine::FindObjectOfType<ITrackSphere>();
    pathMover = engine::FindObjectOfType<IWayPathLoaderMover>();
    ListenToPlayer(engine::FindObjectOfType<IPlayer>());
    const IFinishGroup* group = engine::FindObjectOfType<IFinishGroup>();
    // Without a finish group the reference is empty and ComputePlace answers 1.
    finishTransform = group ? group->FinishLineCenter() : nullptr;
}

int LeaderController::ComputePlace() const {
    const ITrackSphere* sphere = trackSphere.Get();
    const engine::Transform* finish = finishTransform.Get();
    // With no sphere or no line there is nothing to measure, so the player counts as first.
    if (!sphere || !finish) return 1;
    const engine::Vector3 line = finish->position();
    const float playerDistance = engine::Vec3::Distance(sphere->Position(), line);
    // Only a strictly smaller distance counts. With the player 50 m from the line, an active rival
    // at 40 m and a finished one are ahead, while an active one at 50 m and a knocked-off one at
    // 30 m are not: ahead is 2 and the place is 3.
    int ahead = 0;
    if (const IWayPathLoaderMover* mover = pathMover.Get())
        for (const EnemyActive& rival : mover->Enemies()) {
            // A rival that finished stays ahead, knocked off afterwards or not.
            if (rival.IsFinished ||
                (rival.IsActive && engine::Vec3::Distance(rival.Position, line) < playerDistance))
                ++ahead;
        }
    return ahead + 1;
}

void LeaderController::Update() {
    if (!isSceneLoaded || isLevelComplete || isPlayerReachedFinish) return;
    const int place = ComputePlace();
    if (place != currentPosition) {
        // Stored before the event, so a subscriber that reads CurrentPosition already gets the new
        // place.
        currentPosition = place;
        changeLeaderPosition.Invoke(this, LeaderPositionArgs(place));
    }
    // Subscribers hear a place once after the creation even when it stays at the first 1.
    if (!isSendedAfterStart) {
        currentPosition = place;
        // No load clears this flag, so on later tracks subscribers hear only changes from the last
        // place.
        isSendedAfterStart = true;
        changeLeaderPosition.Invoke(this, LeaderPositionArgs(place));
    }
}

void LeaderController::LevelController_LevelComplete(void*, const LevelArgs&) {
    isLevelComplete = true;
}

void LeaderController::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    isSceneLoaded = true;
    FindTrack();
    // Both flags froze the place on the previous run; left set, they would keep Update from
    // computing on the new one.
    isPlayerReachedFinish = false;
    isLevelComplete = false;
}

void LeaderController::SceneManager_SceneUnloadBegin(void*, const SceneLoadArgs&) {
    isSceneLoaded = false;
}

void LeaderController::Player_FinishGateReached(void*) {
    isPlayerReachedFinish = true;
}

}  // namespace fw
