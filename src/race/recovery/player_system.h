#pragma once
#include "contracts/race/i_player_system.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <vector>

namespace fw {

namespace engine {
class GameObject;
}  // namespace engine

class ISceneManager;
class ITrackSphere;

// The root of the player's rig. It remembers the pose and the active flag of every object of the
// rig as they were at creation and puts them back after every track load, stands the rig on the
// track's start marker, and then lets the rig's components reset themselves (RestoreComplete).
class PlayerSystem : public engine::Behaviour, public IPlayerSystem {
public:
    // Set by a debug command: start on the marker near the finish.
    static inline bool IsDebugFastPosition = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Restore() override;
    void StartPhysics() override;
    void StopPhysics() override;
    engine::Event<>& RestoreComplete() override { return restoreComplete; }

    // Number of objects in the snapshot (the root and everything below it).
    int SnapshotSize() const { return static_cast<int>(gameObjects.size()); }

private:
    void TakeSnapshot();
    void RestoreSnapshot();
    void PlaceOnStartPosition();
    ITrackSphere* Sphere();
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    // Entry j of each list belongs to object j of the rig walk: the root, then everything below
    // it in hierarchy order, inactive objects included.
    std::vector<engine::Vector3> localPositions;
    std::vector<engine::Quaternion> localRotations;
    std::vector<bool> gameobjectsEnabled;
    // Which object each entry was taken from, so that a rig that changed after creation still
    // gets back what can be matched.
    std::vector<engine::Ref<engine::GameObject>> gameObjects;

    engine::Ref<ITrackSphere> sphereController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
    engine::Event<> restoreComplete;
};

}  // namespace fw
