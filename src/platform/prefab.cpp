/*
 * Keeps a table of named builders and runs one to fill a newly created root object. The overload
 * with a pose delegates to the plain one, then places the root.
 */
#include "platform/prefab.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"

#include <map>

namespace fw::engine {
namespace {
std::map<std::string, PrefabBuilder>& Registry() {
    static std::map<std::string, PrefabBuilder> r;
    return r;
}
}  // namespace

void Prefabs::Register(const std::string& name, PrefabBuilder builder) {
    // Registering a name again replaces its builder.
    Registry()[name] = std::move(builder);
}
bool Prefabs::Exists(const std::string& name) {
    return Registry().count(name) != 0;
}
void Prefabs::Clear() {
    Registry().clear();
}

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Prefabs: no template named '{}'", name);
        return nullptr;
    }
    // Running a copy keeps the function alive even if the builder replaces its own entry or clears
    // the table.
    auto builder = it->second;  // the builder may register templates itself
    AwakeSuspension wakeTogether;
    GameObject* root = GameObject::Create(name, parent);
    builder(*root);
    return root;
}

GameObject* Prefabs::Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    // This suspension also spans the pose change, so that behaviours wake with the root already in
    // place.
    AwakeSuspension wakeTogether;
    GameObject* root = Instantiate(name, parent);
    if (root) root->transform()->SetPositionAndRotation(position, rotation);
    return root;
}

}  // namespace fw::engine
