#include "race/recovery/die_player_pool.h"

#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "race/recovery/teleport_kinematic_bodies.h"
#include "ride/bicycle/ragdoll_controller.h"
#include "shell/scenes/i_scene_manager.h"

namespace fw {

void DiePlayerPool::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        sm->SceneLoadComplete().Add(this, &DiePlayerPool::SceneManager_SceneLoadComplete);
}

void DiePlayerPool::OnDisable() {
    if (auto* sm = sceneManager.Get())
        sm->SceneLoadComplete().Remove(this, &DiePlayerPool::SceneManager_SceneLoadComplete);
}

physics::Rigidbody* DiePlayerPool::GetVehicle() {
    auto* v = vehicle.Get();
    if (v) v->SetIsKinematic(false);
    return v;
}

RagdollController* DiePlayerPool::GetBody() {
    return body.Get();
}

void DiePlayerPool::Park() {
    if (auto* v = vehicle.Get()) {
        v->SetIsKinematic(true);
        v->SetPosition(poolPosition);
    }
    if (auto* b = body.Get()) {
        b->SetKinematic(true);
        b->RootObject()->transform()->SetPosition(poolPosition);
        TeleportKinematicBodies(*b->RootObject());
    }
}

void DiePlayerPool::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    Park();
}

}  // namespace fw
