#include "platform/scene.h"

#include "platform/game_object.h"

#include <algorithm>

namespace fw::engine {

Scene::Scene(std::string name, int buildIndex, int handle)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
Scene::~Scene() = default;

void Scene::AddObject(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeObject(GameObject* object) {
    RemoveRoot(object);
    // Searched from the back: a scene is torn down children first, latest first, so the object
    // is nearly always among the last ones. The rest keep their creation order, so that stays
    // true for the next one (moving the last object into the gap would put an object the
    // teardown reaches soon far from the back, and make the whole teardown quadratic).
    for (auto rit = objects_.rbegin(); rit != objects_.rend(); ++rit) {
        if (rit->get() == object) {
            auto it = std::prev(rit.base());
            auto owned = std::move(*it);
            objects_.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Scene::AddRoot(GameObject* object) {
    if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

}  // namespace fw::engine
