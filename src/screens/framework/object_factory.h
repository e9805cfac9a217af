#pragma once
// Makes screen views from their layout resources ("LoomUI/LobbyView/LobbyView" is
// assets/LoomUI/LobbyView/LobbyView.json).
#include "platform/game_object.h"
#include "platform/transform.h"

#include <string>

namespace fw {

class ObjectFactory {
public:
    // Builds the resource under `parent` with its own local placement and returns the component
    // T of the new object. A resource that cannot be made is a failed assertion that names the
    // path, and gives null.
    template <typename T>
    static T* Create(const std::string& aPrefabPath, engine::Transform* aParent) {
        engine::GameObject* go = Instantiate(aPrefabPath, aParent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    static engine::GameObject* Instantiate(const std::string& aPrefabPath,
                                           engine::Transform* aParent);
};

}  // namespace fw
