#pragma once
// A scene: a set of objects owned together, so that they are loaded, activated and unloaded
// together (what a scene builder makes, or the hidden scene that keeps objects across loads).
#include <memory>
#include <string>
#include <vector>

namespace fw::engine {

class GameObject;

// A loaded (or loading) scene: owns its objects; the root objects keep their creation order.
class Scene {
public:
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    // True once the scene is activated (its objects are awake); false while it loads or after
    // it was unloaded.
    bool isLoaded() const { return isLoaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class Application;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    Scene(std::string name, int buildIndex, int handle);
    void AddObject(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeObject(GameObject* object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);

    std::string name_;
    int buildIndex_;
    int handle_;
    bool isLoaded_ = false;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace fw::engine
