/*
 * Walks the loaded scenes root by root, inactive objects included, and stops at the first object
 * whose name matches exactly; null means no loaded scene has it.
 */
#include "screens/framework/scene_objects.h"

namespace fw {

engine::GameObject* FindSceneObject(std::string_view name) {
    engine::GameObject* found = nullptr;
    for (engine::Scene* scene : engine::LoadedScenesForQueries()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(true, [&](engine::GameObject& go) {
                if (go.name() == name) found = &go;
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return found;
}

}  // namespace fw
