#pragma once
// Loading and unloading scenes. A registry maps scene names and build indices to builder
// functions; the manager loads single or additive (at the end of the frame, or asynchronously
// with held activation), unloads, tracks the active scene and keeps the objects marked
// DontDestroyOnLoad.
#include "platform/event.h"
#include "platform/scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw::engine {

class Scene;
class GameObject;
class Application;

enum class LoadSceneMode { Single, Additive };

// A scene builder fills a new, empty scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

// Scenes known to the game, by name and by build index.
class SceneRegistry {
public:
    void Register(std::string name, int buildIndex, SceneBuilder builder);
    // The builder of a name or build index, if registered.
    struct Entry {
        std::string name;
        int buildIndex = -1;
        SceneBuilder builder;
    };
    const Entry* Find(const std::string& name) const;
    const Entry* Find(int buildIndex) const;
    int sceneCountInBuildSettings() const;

private:
    std::vector<Entry> entries_;
};

// A load, unload or asset release that completes over later frames.
class AsyncOperation {
public:
    // 0 .. 0.9 while loading; stays at 0.9 while activation is held; 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;
    // Raised once, when the operation is done (at once for handlers added after that).
    Event<AsyncOperation> completed;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool isDone_ = false;
};

// Loads, activates and unloads scenes; one operation is worked on at a time, in request order, so
// a load held before activation holds back the ones queued after it.
class SceneManager {
public:
    explicit SceneManager(Application& app) : app_(app) {}
    ~SceneManager();

    SceneRegistry& registry() { return registry_; }

    // Loads at the end of the current frame; returns false for an unknown scene.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Returns null (with an error line) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Frees the resources nothing references any more; done a frame later.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int index) const;
    Scene* GetSceneAt(int index) const;
    // Loaded scenes (not the one that keeps objects across loads).
    int sceneCount() const;
    std::vector<Scene*> LoadedScenes() const;
    // The hidden scene that objects marked DontDestroyOnLoad live in.
    Scene* dontDestroyOnLoadScene() const { return dontDestroy_; }
    void DontDestroyOnLoad(GameObject* object);

    // The scene objects are created in: the one being built, else the active scene.
    Scene* CreationScene();
    // Creates an empty loaded scene at once (tests, tools).
    Scene* CreateScene(const std::string& name);

    Event<> sceneLoaded;  // after activation; sender is the Scene
    Event<> sceneUnloaded;
    Event<> activeSceneChanged;

    // Called by the player loop once per frame: advances the operation at the head of the queue.
    void Tick();
    // Destroys every scene (application shutdown).
    void Shutdown();

    // Every scene that exists, loaded or not (queries skip the not-yet-activated ones).
    const std::vector<std::unique_ptr<Scene>>& allScenes() const { return scenes_; }

private:
    enum class OpKind { Load, Unload, UnloadAssets };
    struct Op {
        OpKind kind;
        std::shared_ptr<AsyncOperation> op;
        const SceneRegistry::Entry* entry = nullptr;
        LoadSceneMode mode = LoadSceneMode::Single;
        Scene* scene = nullptr;  // built (load) or target (unload)
        int stage = 0;
        bool immediate = false;  // LoadScene: built and activated in one go
    };
    std::shared_ptr<AsyncOperation> Enqueue(Op op, bool front);
    void Finish(Op& op);
    bool Advance(Op& op);
    Scene* NewScene(const std::string& name, int buildIndex);
    void DestroyScene(Scene* scene);

    Application& app_;
    SceneRegistry registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* dontDestroy_ = nullptr;
    Scene* building_ = nullptr;
    std::deque<Op> queue_;
    int nextHandle_ = 1;
};

}  // namespace fw::engine
