#pragma once
// Counts the rivals the player knocks off on the current track, from 0 at every load (the reload
// of a revive included, so knock-offs before a revive do not count at the finish).
#include "contracts/race/i_rival_knocked_counter.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class ISceneManager;
class IWayPathLoaderMover;

class RivalKnockedCounter : public engine::Behaviour, public IRivalKnockedCounter {
public:
    void OnEnable() override;
    void OnDisable() override;

    int Counter() const override { return counter; }

private:
    void ListenToMover(IWayPathLoaderMover* value);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void PathMover_PlayerDestroyEnemy(void* sender);

    int counter = 0;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IWayPathLoaderMover> pathMover;
    engine::Subscriptions subscriptions;
    engine::Subscriptions moverSubscriptions;
};

}  // namespace fw
