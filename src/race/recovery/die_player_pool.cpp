/*
 * Hands out the player's spare wreck and ragdoll, and freezes both at poolPosition when a scene
 * load completes while the component is enabled.
 */
#include "race/recovery/die_player_pool.h"

#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/teleport_kinematic_bodies.h"
#include "platform/transform.h"

namespace fw {

void DiePlayerPool::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &DiePlayerPool::SceneManager_SceneLoadComplete);
}

void DiePlayerPool::OnDisable() {
    subscriptions.Clear();
}

physics::Rigidbody* DiePlayerPool::GetVehicle() {
    auto* v = vehicle.Get();
    // Only the wreck is released on the way out; GetBody changes nothing, so a ragdoll fresh from
    // Park is still kinematic.
    if (v) v->SetIsKinematic(false);
    return v;
}

IRagdollController* DiePlayerPool::GetBody() {
    return body.Get();
}

void DiePlayerPool::Park() {
    if (auto* v = vehicle.Get()) {
        // Frozen before the move, so that neither gravity nor leftover speed carries it off from
        // the pool position.
        v->SetIsKinematic(true);
        v->SetPosition(poolPosition);
    }
    if (auto* b = body.Get()) {
        b->SetKinematic(true);
        b->RootObject()->transform()->SetPosition(poolPosition);
        physics::TeleportKinematicBodies(*b->RootObject());
    }
}

void DiePlayerPool::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    Park();
}

}  // namespace fw
