/*
 * Works through scene loads, unloads and asset releases as one queue, whose head Tick hands to
 * Advance until an operation has to wait for a later frame. LoadScene puts its request at the
 * front and the asynchronous calls put theirs at the back. scenes_ owns the scenes, while active_,
 * building_ and dontDestroy_ are plain pointers into it and have to be cleared or moved on when
 * their scene goes. A load builds its scene asleep, clears the old scenes away in Single mode, and
 * only then marks the new one loaded, wakes it and tells the listeners.
 */
#include "platform/scene_manager.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"

#include <algorithm>

namespace fw::engine {

// Names must be unique, but a negative index means "by name only" and may be shared by several
// entries.
void SceneRegistry::Register(std::string name, int buildIndex, SceneBuilder builder) {
    for (auto& e : entries_) {
        if (e.name == name || (buildIndex >= 0 && e.buildIndex == buildIndex)) {
            Log::Error("SceneRegistry: '{}' (index {}) is registered twice; the first stays", name,
                       buildIndex);
            return;
        }
    }
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

// The result points into entries_, so it holds only until Register next adds an entry.
const SceneRegistry::Entry* SceneRegistry::Find(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::Find(int buildIndex) const {
    for (auto& e : entries_)
        if (buildIndex >= 0 && e.buildIndex == buildIndex) return &e;
    return nullptr;
}

int SceneRegistry::sceneCountInBuildSettings() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e.buildIndex >= 0; }));
}

SceneManager::~SceneManager() = default;

// Plain new is used because the constructor is private to Scene's friends, which std::make_unique
// is not. The scene starts unloaded, and the returned pointer survives growth of scenes_ because
// the vector holds owning pointers, not scenes.
Scene* SceneManager::NewScene(const std::string& name, int buildIndex) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(name, buildIndex, nextHandle_++)));
    return scenes_.back().get();
}

// Becomes the active scene only when there is none, and does so without raising
// activeSceneChanged.
Scene* SceneManager::CreateScene(const std::string& name) {
    Scene* s = NewScene(name, -1);
    s->isLoaded_ = true;
    if (!active_) active_ = s;
    return s;
}

Scene* SceneManager::CreationScene() {
    // The scene under construction comes first, so what a builder creates lands in it and not in
    // the scene still on screen.
    if (building_) return building_;
    if (!active_) {
        // Objects made before any scene exists (tests, tools) get an untitled scene.
        active_ = CreateScene("Untitled");
    }
    return active_;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded_ || scene == dontDestroy_) {
        Log::Error("SceneManager: only a loaded scene can be made active");
        return false;
    }
    // Choosing the scene that is already active succeeds without raising the event.
    if (active_ != scene) {
        active_ = scene;
        activeSceneChanged.Invoke(scene);
    }
    return true;
}

// Also finds a scene that still waits for activation; UnloadSceneAsync then refuses it by its
// isLoaded_ flag.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.get() != dontDestroy_ && s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int index) const {
    for (auto& s : scenes_)
        if (s.get() != dontDestroy_ && s->buildIndex() == index && s->isLoaded_) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->isLoaded_) out.push_back(s.get());
    return out;
}

int SceneManager::sceneCount() const {
    int n = 0;
    for (auto& s : scenes_)
        if (s->isLoaded_ && s.get() != dontDestroy_) ++n;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) const {
    int n = 0;
    // n advances only for scenes that pass both tests. With loaded A, the hidden scene and loaded
    // B, index 1 passes A at n = 0, skips the hidden one and returns B.
    for (auto& s : scenes_)
        if (s->isLoaded_ && s.get() != dontDestroy_ && n++ == index) return s.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' is a child",
                     object->name());
        return;
    }
    if (!dontDestroy_) {
        dontDestroy_ = NewScene("DontDestroyOnLoad", -1);
        dontDestroy_->isLoaded_ = true;
    }
    if (object->scene() == dontDestroy_) return;
    // The root entry has to leave the old scene's list, so this runs while scene() still names
    // that scene.
    object->scene()->RemoveRoot(object);
    object->MoveToScene(dontDestroy_);
    dontDestroy_->AddRoot(object);
}

std::shared_ptr<AsyncOperation> SceneManager::Enqueue(Op op, bool front) {
    op.op = std::make_shared<AsyncOperation>();
    // Copied before op is moved into the queue, so that the caller and the queued operation share
    // one handle.
    auto handle = op.op;
    if (front)
        queue_.push_front(std::move(op));
    else
        queue_.push_back(std::move(op));
    return handle;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const auto* e = registry_.Find(name);
    if (!e) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build",
                   name);
        return false;
    }
    Op op{OpKind::Load, nullptr, e, mode};
    // With this flag the build runs straight on into activation within one Advance call. The
    // handle is not given out, so nobody can hold the activation back.
    op.immediate = true;
    Enqueue(std::move(op), true);
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const auto* e = registry_.Find(buildIndex);
    if (!e) {
        Log::Error("Scene with build index {} couldn't be loaded: no such scene", buildIndex);
        return false;
    }
    Op op{OpKind::Load, nullptr, e, mode};
    op.immediate = true;
    Enqueue(std::move(op), true);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    const auto* e = registry_.Find(name);
    if (!e) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build",
                   name);
        return nullptr;
    }
    return Enqueue(Op{OpKind::Load, nullptr, e, mode}, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto* e = registry_.Find(buildIndex);
    if (!e) {
        Log::Error("Scene with build index {} couldn't be loaded: no such scene", buildIndex);
        return nullptr;
    }
    return Enqueue(Op{OpKind::Load, nullptr, e, mode}, false);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    // The pointer is only compared with the entries of scenes_ until it is known, so one whose
    // scene has gone is refused without being read.
    bool known = std::any_of(scenes_.begin(), scenes_.end(),
                             [&](auto& s) { return s.get() == scene && s->isLoaded_; });
    if (!scene || !known || scene == dontDestroy_) {
        Log::Error("SceneManager: unload of a scene that is not loaded");
        return nullptr;
    }
    if (sceneCount() <= 1) {
        Log::Error("SceneManager: the last loaded scene '{}' cannot be unloaded", scene->name());
        return nullptr;
    }
    Op op{OpKind::Unload, nullptr};
    op.scene = scene;
    return Enqueue(std::move(op), false);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* s = GetSceneByName(name);
    if (!s) {
        Log::Error("SceneManager: no loaded scene named '{}' to unload", name);
        return nullptr;
    }
    return UnloadSceneAsync(s);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
    return Enqueue(Op{OpKind::UnloadAssets, nullptr}, false);
}

// Works on a copy of the root list, since TakeObject and RemoveRoot edit the original. No event is
// raised and no new active scene is chosen here; both are left to the caller.
void SceneManager::DestroyScene(Scene* scene) {
    auto& app = app_;
    // Roots in reverse creation order; each root takes its children with it.
    auto roots = scene->GetRootGameObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) app.DestroyNow(*it);
    scene->isLoaded_ = false;
    if (active_ == scene) active_ = nullptr;
    std::erase_if(scenes_, [&](auto& s) { return s.get() == scene; });
}

// The state is set before the event, so a handler already reads progress 1 and isDone. The sender
// is the built scene for a load and null for the other kinds.
void SceneManager::Finish(Op& op) {
    op.op->progress_ = 1.0f;
    op.op->isDone_ = true;
    op.op->completed.Invoke(op.scene, *op.op);
}

// One step of an operation per frame; true when it is done.
bool SceneManager::Advance(Op& op) {
    switch (op.kind) {
        case OpKind::Load: {
            if (op.stage == 0) {
                // Build the scene; its objects stay asleep until activation.
                op.scene = NewScene(op.entry->name, op.entry->buildIndex);
                building_ = op.scene;
                if (op.entry->builder) op.entry->builder(*op.scene);
                building_ = nullptr;
                op.op->progress_ = 0.9f;
                op.stage = 1;
                // An asynchronous load activates a frame after the build at the earliest, as a
                // real background load would.
                if (!op.immediate) return false;
            }
            // A held load stays at the head of the queue and is asked again on the next Tick; the
            // operations behind it wait as well.
            if (!op.op->allowSceneActivation) return false;
            if (op.mode == LoadSceneMode::Single) {
                // Collected first, because DestroyScene erases from scenes_ and would break a loop
                // running over it.
                std::vector<Scene*> old;
                for (auto& s : scenes_)
                    if (s.get() != op.scene && s.get() != dontDestroy_ && s->isLoaded_)
                        old.push_back(s.get());
                for (Scene* s : old) {
                    DestroyScene(s);
                    sceneUnloaded.Invoke(nullptr);
                }
                // Runs after the old scenes are gone, so that their resources count as unused, and
                // after the new scene is built, so that what it shares with them is still in use.
                Resources::UnloadUnused();
            }
            op.scene->isLoaded_ = true;
            // An additive load leaves the active scene alone unless there is none.
            if (op.mode == LoadSceneMode::Single || !active_) {
                active_ = op.scene;
                activeSceneChanged.Invoke(op.scene);
            }
            app_.WakeScene(op.scene);
            sceneLoaded.Invoke(op.scene);
            Finish(op);
            return true;
        }
        case OpKind::Unload: {
            // Has to be read before DestroyScene, which resets active_.
            bool wasActive = active_ == op.scene;
            DestroyScene(op.scene);
            op.scene = nullptr;
            if (wasActive) {
                // The oldest remaining loaded scene takes over, as scenes_ is in creation order.
                for (auto& s : scenes_) {
                    if (s->isLoaded_ && s.get() != dontDestroy_) {
                        active_ = s.get();
                        activeSceneChanged.Invoke(active_);
                        break;
                    }
                }
            }
            sceneUnloaded.Invoke(nullptr);
            Finish(op);
            return true;
        }
        case OpKind::UnloadAssets: {
            if (op.stage == 0) {
                op.stage = 1;
                op.op->progress_ = 0.5f;
                return false;
            }
            Resources::UnloadUnused();
            for (auto* m : app_.modulesForAssets()) m->UnloadUnusedAssets();
            Finish(op);
            return true;
        }
    }
    return true;
}

void SceneManager::Tick() {
    // Operations that finish at once let the next one start in the same frame.
    while (!queue_.empty()) {
        Op& op = queue_.front();
        // An unfinished operation stays at the head for the next frame. A LoadScene ahead of an
        // asynchronous load thus completes and lets that load build its scene in the same Tick.
        if (!Advance(op)) break;
        queue_.pop_front();
    }
}

void SceneManager::Shutdown() {
    // Queued operations are dropped without Finish, so their completed events are not raised.
    queue_.clear();
    while (!scenes_.empty()) DestroyScene(scenes_.back().get());
    dontDestroy_ = nullptr;
}

}  // namespace fw::engine
