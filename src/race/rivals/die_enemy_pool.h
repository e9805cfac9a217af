#pragma once
// The ragdolls that take a knocked-off rival's place, handed out in turn and dressed in the
// rival's outfit: when more rivals are knocked off on a track than the pool holds, the oldest
// body is taken back from wherever it lies. After every track load all of them are frozen and
// parked far above the tracks.
#include "contracts/race/i_die_enemy_pool.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <vector>

namespace fw {

class ISceneManager;

class DieEnemyPool : public engine::Behaviour, public IDieEnemyPool {
public:
    // Scene data.
    std::vector<engine::Ref<IRagdollController>> bodies;
    int currentIndex = 0;
    engine::Vector3 poolPosition{0.0f, 13000.0f, 0.0f};

    void OnEnable() override;
    void OnDisable() override;

    IRagdollController* GetRagdoll(const INewEnemy& rider) override;
    // Freezes every body and puts its root object at poolPosition.
    void Park();

private:
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
