#pragma once
#include "contracts/race/i_die_player_pool.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class ISceneManager;

// Keeps the player's spare ragdoll and wreck bicycle frozen far above the track; both are parked
// again after every track load.
class DiePlayerPool : public engine::Behaviour, public IDiePlayerPool {
public:
    // Scene data.
    engine::Ref<IRagdollController> body;
    engine::Ref<physics::Rigidbody> vehicle;
    engine::Vector3 poolPosition{0.0f, 14000.0f, 0.0f};  // world position, metres

    void OnEnable() override;
    void OnDisable() override;

    physics::Rigidbody* GetVehicle() override;
    IRagdollController* GetBody() override;

    // Freezes both items and puts them at poolPosition.
    void Park();

private:
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
