#pragma once
// The objects of a scene: a name, a tag, a layer, an active flag, a transform and the components
// it owns. Components are added and found by type; destruction takes effect at the end of the
// frame. Behaviour types may declare an execution order that every phase of the loop follows.
#include "platform/behaviour.h"
#include "platform/component_cast.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace fw::engine {

class Scene;

// Registers the execution order of a behaviour type that does not declare kExecutionOrder.
void SetExecutionOrder(std::type_index type, int order);
int GetExecutionOrder(std::type_index type);
template <typename T>
void SetExecutionOrder(int order) {
    SetExecutionOrder(std::type_index(typeid(T)), order);
}

class GameObject final : public Object {
public:
    // Creates an object at the root of the scene being built, or of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // Creates an object under parent (in parent's scene), with an identity local pose.
    static GameObject* Create(std::string name, Transform* parent);
    ~GameObject() override;

    Transform* transform() { return transform_; }
    const Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        int order = 0;
        if constexpr (requires { T::kExecutionOrder; })
            order = T::kExecutionOrder;
        else
            order = GetExecutionOrder(std::type_index(typeid(T)));
        Attach(std::move(owned), order);
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>::Of(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>::Of(c.get()); t && !c->IsDestroyRequested())
                out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        const_cast<GameObject*>(this)->VisitHierarchy(includeInactive, [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        const_cast<GameObject*>(this)->VisitHierarchy(includeInactive, [&](GameObject& go) {
            for (auto* c : go.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Walks this object and its descendants depth first; the visitor returns false to stop.
    // Inactive objects (and everything below them) are skipped unless includeInactive.
    template <typename F>
    bool VisitHierarchy(bool includeInactive, F&& visitor) {
        if (!includeInactive && !activeSelf_) return true;
        if (!visitor(*this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject()->VisitHierarchy(includeInactive, visitor)) return false;
        return true;
    }

    // Queries over every loaded scene (hierarchy order). Inactive objects only when asked.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Application;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component, int order);
    // Moves this object and its descendants into another scene's ownership.
    void MoveToScene(Scene* target);
    // Runs the enable or disable callbacks when a reparenting changed activeInHierarchy.
    void OnHierarchyActiveMayChange(bool wasActive);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
};

// Components of type T (a class or an interface) on the objects of every loaded scene, in
// hierarchy order; objects inactive in the hierarchy only when asked.
std::vector<Scene*> LoadedScenesForQueries();
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : LoadedScenesForQueries())
        for (GameObject* root : s->GetRootGameObjects())
            root->VisitHierarchy(includeInactive, [&](GameObject& go) {
                for (auto* c : go.GetComponents<T>()) out.push_back(c);
                return true;
            });
    return out;
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    for (Scene* s : LoadedScenesForQueries()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            root->VisitHierarchy(includeInactive, [&](GameObject& go) {
                found = go.GetComponent<T>();
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject()->activeInHierarchy())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace fw::engine
