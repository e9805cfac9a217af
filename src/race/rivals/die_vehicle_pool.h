#pragma once
// The wreck bicycles that take a knocked-off rival's place, one array per kind of wreck, handed
// out in turn: when more rivals are knocked off on a track than an array holds, the oldest wreck
// is taken back from wherever it lies. After every track load all of them are frozen and parked
// far above the tracks, so the wrecks of the last ride are gone before the next one.
#include "contracts/race/i_die_vehicle_pool.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <string>
#include <vector>

namespace fw {

namespace engine {
class GameObject;
}  // namespace engine

class ISceneManager;

class DieVehiclePool : public engine::Behaviour, public IDieVehiclePool {
public:
    // Scene data: BMX riders throw BMX wrecks, every other kind throws a Gorod wreck.
    std::vector<engine::Ref<physics::Rigidbody>> VehiclesGorod;
    std::vector<engine::Ref<physics::Rigidbody>> VehiclesBMX;
    int currentIndexGorod = 0;
    int currentIndexBMX = 0;
    engine::Vector3 poolPosition{0.0f, 12000.0f, 0.0f};

    // Gives the object and everything below it, inactive objects included, the tag.
    static void SetTagRecursively(engine::GameObject& object, const std::string& tag);

    void OnEnable() override;
    void OnDisable() override;

    physics::Rigidbody* GetVehicle(const INewEnemy& rider) override;
    // Freezes every wreck and puts it at poolPosition.
    void Park();

private:
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
