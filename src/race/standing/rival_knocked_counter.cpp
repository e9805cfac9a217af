/*
 * Adds one for each knock-off event of the current path mover and starts again from 0 at a scene
 * load. The mover's subscription is held apart from the scene manager's, so a load can switch
 * movers without dropping the load event itself.
 */
#include "race/standing/rival_knocked_counter.h"

#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"

namespace fw {

void RivalKnockedCounter::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &RivalKnockedCounter::SceneManager_SceneLoadComplete);
    ListenToMover(engine::FindObjectOfType<IWayPathLoaderMover>());
}

void RivalKnockedCounter::OnDisable() {
    subscriptions.Clear();
    ListenToMover(nullptr);
}

void RivalKnockedCounter::ListenToMover(IWayPathLoaderMover* value) {
    // A mover already listened to is left alone, or one knock-off would count twice. Null passes
    // on and only unsubscribes.
    if (value && pathMover.Get() == value) return;
    moverSubscriptions.Clear();
    pathMover = value;
    if (value)
        moverSubscriptions.Add(value->PlayerDestroyEnemy(), this,
                               &RivalKnockedCounter::PathMover_PlayerDestroyEnemy);
}

// Each track with rivals brings its own path mover.
void RivalKnockedCounter::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    counter = 0;
    ListenToMover(engine::FindObjectOfType<IWayPathLoaderMover>());
}

void RivalKnockedCounter::PathMover_PlayerDestroyEnemy(void*) {
    ++counter;
}

}  // namespace fw
