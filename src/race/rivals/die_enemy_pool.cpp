#include "race/rivals/die_enemy_pool.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/race/i_new_enemy.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/teleport_kinematic_bodies.h"
#include "platform/transform.h"
#include "race/rivals/die_vehicle_pool.h"

namespace fw {

void DieEnemyPool::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &DieEnemyPool::SceneManager_SceneLoadComplete);
}

void DieEnemyPool::OnDisable() {
    subscriptions.Clear();
}

IRagdollController* DieEnemyPool::GetRagdoll(const INewEnemy& rider) {
    if (bodies.empty()) {
        engine::Log::Error("[DieEnemyPool] no rival bodies to hand out");
        return nullptr;
    }
    // An index left beyond an array that was shortened starts the round again.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(bodies.size())) currentIndex = 0;
    IRagdollController* body = bodies[currentIndex].Get();
    if (body) body->SelectSkin(rider.BodyType());
    currentIndex = currentIndex + 1 >= static_cast<int>(bodies.size()) ? 0 : currentIndex + 1;
    if (!body) return nullptr;
    DieVehiclePool::SetTagRecursively(*body->RootObject(), TrackTags::kUntagged);
    body->SetKinematic(false);
    return body;
}

void DieEnemyPool::Park() {
    for (auto& ref : bodies) {
        if (IRagdollController* body = ref.Get()) {
            body->SetKinematic(true);
            engine::Transform* root = body->RootObject()->transform();
            root->SetPosition(poolPosition);
            // A thrown body was placed by its body part, which left the root object up here:
            // that part goes back too, or the body would stay frozen where it fell.
            if (engine::Transform* part = body->Body(); part && part != root)
                part->SetPosition(poolPosition);
            physics::TeleportKinematicBodies(*body->RootObject());
        }
    }
}

void DieEnemyPool::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    Park();
}

}  // namespace fw
