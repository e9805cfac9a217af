/*
 * Returns the player's rig to its snapshot and sets it on the start marker whenever a scene load
 * completes while the component is enabled. TakeSnapshot fills four parallel lists in the order of
 * the rig walk, and RestoreSnapshot reads them back by index. StartPhysics and StopPhysics stand
 * apart from this and only switch the ride sphere found below the rig.
 */
#include "race/recovery/player_system.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/teleport_kinematic_bodies.h"
#include "platform/transform.h"

#include <unordered_map>

namespace fw {

namespace {

constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

// The rig walk: the root first, then every object below it depth first, inactive ones included.
std::vector<engine::GameObject*> RigObjects(engine::GameObject& root) {
    std::vector<engine::GameObject*> out;
    root.VisitHierarchy(true, [&](engine::GameObject& go) {
        out.push_back(&go);
        return true;
    });
    return out;
}

}  // namespace

void PlayerSystem::Awake() {
    // The pose the rig has at this moment is the one Restore goes back to.
    TakeSnapshot();
}

void PlayerSystem::Start() {
    sphereController = GetComponentInChildren<ITrackSphere>(true);
}

void PlayerSystem::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &PlayerSystem::SceneManager_SceneLoadComplete);
}

void PlayerSystem::OnDisable() {
    subscriptions.Clear();
}

void PlayerSystem::TakeSnapshot() {
    localPositions.clear();
    localRotations.clear();
    gameobjectsEnabled.clear();
    gameObjects.clear();
    // One pass feeds all four lists, so entry i of each belongs to the same object; they must be
    // cleared and filled together. The poses are local, so a child's entry holds wherever the root
    // stands.
    for (engine::GameObject* go : RigObjects(*gameObject())) {
        localPositions.push_back(go->transform()->localPosition());
        localRotations.push_back(go->transform()->localRotation());
        gameobjectsEnabled.push_back(go->activeSelf());
        gameObjects.emplace_back(go);
    }
}

// The order matters: RestoreSnapshot also writes the root's old pose and would undo the placement
// if it came second. The event comes last, so listeners find the rig in place. Without a marker
// the rig stays at its snapshot pose.
void PlayerSystem::Restore() {
    RestoreSnapshot();
    PlaceOnStartPosition();
    physics::TeleportKinematicBodies(*gameObject());
    restoreComplete.Invoke(this);
}

void PlayerSystem::RestoreSnapshot() {
    const std::vector<engine::GameObject*> rig = RigObjects(*gameObject());
    // Equal counts are not enough, since a swapped or reordered object leaves the size as it was,
    // so each place is compared by identity as well.
    bool unchanged = rig.size() == gameObjects.size();
    for (std::size_t j = 0; unchanged && j < rig.size(); ++j)
        unchanged = gameObjects[j].Get() == rig[j];

    // Entries are matched by their place in the walk; when the rig no longer matches the
    // snapshot, the objects that are still part of it get their own entries back and the rest
    // keeps its pose.
    std::vector<std::size_t> entries;  // the entry of rig object j, or kNoEntry
    if (unchanged) {
        for (std::size_t j = 0; j < rig.size(); ++j) entries.push_back(j);
    } else {
        std::unordered_map<const engine::GameObject*, std::size_t> byObject;
        // A snapshot object whose reference now gives null gets no entry and counts as gone.
        for (std::size_t i = 0; i < gameObjects.size(); ++i)
            if (const auto* go = gameObjects[i].Get()) byObject.emplace(go, i);
        int gained = 0;
        for (engine::GameObject* go : rig) {
            auto it = byObject.find(go);
            entries.push_back(it == byObject.end() ? kNoEntry : it->second);
            if (it == byObject.end()) ++gained;
        }
        // With 10 objects in the snapshot and 9 now, 1 of them new, kept is 8 and 10 - 8 = 2 are
        // reported gone.
        const int kept = static_cast<int>(rig.size()) - gained;
        engine::Log::Error(
            "[PlayerSystem] the rig '{}' has changed since its snapshot ({} objects then, {} now, "
            "{} new, {} gone); only the objects it still shares with the snapshot are restored",
            gameObject()->name(), gameObjects.size(), rig.size(), gained,
            static_cast<int>(gameObjects.size()) - kept);
    }

    for (std::size_t j = 0; j < rig.size(); ++j) {
        const std::size_t i = entries[j];
        if (i == kNoEntry) continue;
        engine::Transform* t = rig[j]->transform();
        t->SetLocalPosition(localPositions[i]);
        t->SetLocalRotation(localRotations[i]);
        // Set after the pose, so an object switched on here wakes in its restored place. The walk
        // includes inactive objects, so one switched off during the ride is reached and comes back
        // on.
        rig[j]->SetActive(gameobjectsEnabled[i]);
    }
}

void PlayerSystem::PlaceOnStartPosition() {
    const char* tag =
        IsDebugFastPosition ? TrackTags::kPlayerStartPositionFast : TrackTags::kPlayerStartPosition;
    engine::GameObject* marker = engine::GameObject::FindWithTag(tag);
    if (!marker) {
        engine::Log::Error(
            "[PlayerSystem] no object tagged \"{}\" in the loaded scenes; the rig "
            "'{}' stays where it is",
            tag, gameObject()->name());
        return;
    }
    transform()->SetPositionAndRotation(marker->transform()->position(),
                                        marker->transform()->rotation());
}

ITrackSphere* PlayerSystem::Sphere() {
    // Searched again while the reference is empty, so a call before Start still finds the sphere,
    // even an inactive one.
    if (!sphereController) sphereController = GetComponentInChildren<ITrackSphere>(true);
    return sphereController.Get();
}

void PlayerSystem::StartPhysics() {
    if (auto* sphere = Sphere())
        sphere->Activate();
    else
        engine::Log::Error("[PlayerSystem] no ride sphere below '{}' to start",
                           gameObject()->name());
}

void PlayerSystem::StopPhysics() {
    if (auto* sphere = Sphere())
        sphere->Deactivate();
    else
        engine::Log::Error("[PlayerSystem] no ride sphere below '{}' to stop",
                           gameObject()->name());
}

void PlayerSystem::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    Restore();
}

}  // namespace fw
