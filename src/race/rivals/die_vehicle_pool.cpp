/*
 * Lends out wreck rigidbodies in rotation from two arrays, each with its own cursor, and takes
 * them all back when a scene load completes. GetVehicle untags a wreck and makes it dynamic; Park
 * makes it kinematic again. The load event is heard only between OnEnable and OnDisable.
 */
#include "race/rivals/die_vehicle_pool.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/race/i_new_enemy.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"

namespace fw {

void DieVehiclePool::SetTagRecursively(engine::GameObject& object, const std::string& tag) {
    object.VisitHierarchy(true, [&](engine::GameObject& go) {
        go.SetTag(tag);
        return true;
    });
}

void DieVehiclePool::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &DieVehiclePool::SceneManager_SceneLoadComplete);
}

void DieVehiclePool::OnDisable() {
    subscriptions.Clear();
}

// The wreck comes back wherever it was parked or last lay; placing it is left to the caller.
physics::Rigidbody* DieVehiclePool::GetVehicle(const INewEnemy& rider) {
    const bool bmx = rider.VehicleType() == VehicleType::BMX;
    auto& vehicles = bmx ? VehiclesBMX : VehiclesGorod;
    int& index = bmx ? currentIndexBMX : currentIndexGorod;
    if (vehicles.empty()) {
        engine::Log::Error("[DieVehiclePool] no {} wrecks to hand out", bmx ? "BMX" : "Gorod");
        return nullptr;
    }
    // An index left beyond an array that was shortened starts the round again.
    if (index < 0 || index >= static_cast<int>(vehicles.size())) index = 0;
    physics::Rigidbody* vehicle = vehicles[index].Get();
    // The cursor moves on before the null check, so a dead reference costs one call and does not
    // block the rotation: three wrecks go 0, 1, 2, 0.
    index = index + 1 >= static_cast<int>(vehicles.size()) ? 0 : index + 1;
    if (!vehicle) return nullptr;
    vehicle->gameObject()->SetTag(TrackTags::kUntagged);
    SetTagRecursively(*vehicle->gameObject(), TrackTags::kUntagged);
    vehicle->SetIsKinematic(false);
    return vehicle;
}

void DieVehiclePool::Park() {
    for (auto* vehicles : {&VehiclesGorod, &VehiclesBMX}) {
        for (auto& ref : *vehicles) {
            if (physics::Rigidbody* vehicle = ref.Get()) {
                // Gravity does not move a kinematic body, so the wreck stays at poolPosition until
                // it is handed out.
                vehicle->SetIsKinematic(true);
                vehicle->SetPosition(poolPosition);
            }
        }
    }
}

void DieVehiclePool::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    Park();
}

}  // namespace fw
