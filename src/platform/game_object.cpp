/*
 * Builds scene objects, switches them on and off, moves them between scenes and finds them by name
 * or tag. Create hands ownership to the scene and returns a plain pointer; the object in turn owns
 * its components, the transform first. SetActive and reparenting reach the Application only when
 * the object's state in the hierarchy really flips. Queries walk the loaded scenes' roots depth
 * first and skip inactive subtrees.
 */
#include "platform/game_object.h"

#include "platform/application.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <unordered_map>

namespace fw::engine {
namespace {
// Built on first use, so registrations made during static initialisation already find the map.
std::unordered_map<std::type_index, int>& Orders() {
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}
}  // namespace

void SetExecutionOrder(std::type_index type, int order) {
    Orders()[type] = order;
}
int GetExecutionOrder(std::type_index type) {
    auto it = Orders().find(type);
    return it == Orders().end() ? 0 : it->second;
}

GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    SetName(std::move(name));
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = this;
    transform_ = t.get();
    // The transform goes in directly, not through Attach. Moving the unique_ptr leaves the object
    // where it is, so transform_ stays valid.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    Scene* scene = Application::Current().sceneManager().CreationScene();
    // make_unique cannot reach the private constructor.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = owned.get();
    scene->AddObject(std::move(owned));
    scene->AddRoot(raw);
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = Create(std::move(name));
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool parentActive =
        !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes: the object was inactive in the hierarchy
    // before and stays so.
    if (!parentActive) return;
    if (active)
        Application::Current().ActivateHierarchy(this);
    else
        Application::Current().DeactivateHierarchy(this);
}

// The caller must read activeInHierarchy before reparenting and pass it here, since the old state
// cannot be recovered afterwards.
void GameObject::OnHierarchyActiveMayChange(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        Application::Current().ActivateHierarchy(this);
    else
        Application::Current().DeactivateHierarchy(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject '{}': layer {} is outside 0..31", name(), layer);
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    transform_->NotifyWatch();
}

void GameObject::Attach(std::unique_ptr<Component> component, int order) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // Owner and order are set before the Application hears of the behaviour; other components are
    // not announced.
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        b->executionOrder_ = order;
        Application::Current().OnBehaviourAdded(b);
    }
}

void GameObject::MoveToScene(Scene* target) {
    Scene* from = scene_;
    if (from == target) return;
    // Inactive objects are included so that no descendant stays behind in the old scene. Each
    // object's scene_ must be read for the take before it is overwritten.
    VisitHierarchy(true, [&](GameObject& go) {
        target->AddObject(go.scene_->TakeObject(&go));
        go.scene_ = target;
        return true;
    });
}

std::vector<Scene*> LoadedScenesForQueries() {
    return Application::Current().sceneManager().LoadedScenes();
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    for (Scene* s : Application::Current().sceneManager().LoadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            root->VisitHierarchy(false, [&](GameObject& go) {
                if (go.name() == name) found = &go;
                // False ends this walk at the first match; the check after it ends the loops over
                // roots and scenes.
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Application::Current().sceneManager().LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            root->VisitHierarchy(false, [&](GameObject& go) {
                if (go.tag_ == tag) out.push_back(&go);
                return true;
            });
    return out;
}

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

}  // namespace fw::engine
