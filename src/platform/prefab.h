#pragma once
// Templates of objects: a registered builder fills a fresh root object; Instantiate runs it.
#include "platform/mathf.h"

#include <functional>
#include <string>

namespace fw::engine {

class GameObject;
class Transform;

using PrefabBuilder = std::function<void(GameObject& root)>;

class Prefabs {
public:
    static void Register(const std::string& name, PrefabBuilder builder);
    static bool Exists(const std::string& name);
    // Creates a copy under parent (identity local pose). Its behaviours wake together, in
    // execution order, once the whole copy is built. Null (and an error line) for an unknown name.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    static void Clear();
};

}  // namespace fw::engine
