#pragma once
// The running program: owns the face, the preference store, the clock, the input state, the
// scene manager and the engine modules, and runs the player loop (one call of RunFrame is one
// rendered frame: input, fixed steps, Update, routines, LateUpdate, render, present, scene
// operations, end-of-frame destruction). It also drives the behaviours' life cycle: it wakes
// them in execution order, starts them before their first update and destroys objects at the
// end of the frame.
#include "platform/engine_module.h"
#include "platform/input.h"
#include "platform/platform_face.h"
#include "platform/prefs.h"
#include "platform/routine.h"
#include "platform/routine_scheduler.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw::engine {

class Behaviour;
class Component;
class GameObject;
class Object;

class Application {
public:
    struct Options {
        std::unique_ptr<IPlatformFace> face;
        std::unique_ptr<IPreferenceStore> prefs;  // in-memory when null
        std::string dataDirectory;
        // Whether the CPU copies of what is only drawn or heard (meshes and pictures marked
        // render-only, sound samples) are kept once nothing here can use them. A headless
        // program run draws nothing and plays nothing, so it keeps only what the simulation
        // reads; tests keep everything to look at it.
        bool keepPresentationData = true;
    };
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static Application* TryCurrent() { return current_; }

    SceneManager& sceneManager() { return *sceneManager_; }
    Clock& clock() { return clock_; }
    InputState& input() { return input_; }
    // Input made up by the program itself (the autopilot's finger), delivered with the next
    // frame after the face's own events, so it takes the same path as a real finger.
    void QueueInput(const InputEvent& e) { syntheticInput_.push_back(e); }
    IPreferenceStore& prefs() { return *prefs_; }
    IPlatformFace& face() { return *face_; }
    const std::string& dataDirectory() const { return dataDirectory_; }
    bool keepsPresentationData() const { return keepPresentationData_; }

    // Engine services, created on first use and stepped in the order they were created.
    template <typename T>
    T& Module() {
        if (T* m = FindModule<T>()) return *m;
        auto owned = std::make_unique<T>(*this);
        T* raw = owned.get();
        AddModule(std::type_index(typeid(T)), std::move(owned));
        return *raw;
    }
    template <typename T>
    T* FindModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(T)));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
    std::vector<EngineModule*> modulesForAssets() const;

    // One rendered frame: input, fixed steps, Update, routines, LateUpdate, render, present,
    // scene operations, end-of-frame destruction.
    void RunFrame();
    // Runs frames until Quit (or the face's quit) or, when frames > 0, that many frames.
    int Run(int frames = 0);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    int targetFrameRate = 60;  // frames per second
    std::uint64_t fixedStepCount() const { return fixedSteps_; }
    std::string systemLanguage() const { return face_->systemLanguage(); }

    // --- used by objects, components and routines ---
    void OnBehaviourAdded(Behaviour* b);
    void OnBehaviourEnabled(Behaviour* b);
    void OnBehaviourDisabled(Behaviour* b);
    void RequestDestroy(Object* object);
    void DestroyNow(Object* object);
    void ActivateHierarchy(GameObject* go);
    void DeactivateHierarchy(GameObject* go);
    // While suspended, new behaviours are not woken; the outermost Resume wakes them all in
    // execution order (scene builds and prefab instantiation).
    void SuspendAwake() { ++suspendAwake_; }
    void ResumeAwake();
    // Wakes every behaviour of a scene that has just been activated, in execution order.
    void WakeScene(Scene* scene);
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(Behaviour* owner, RoutineHandle handle);
    void StopRoutines(Behaviour* owner);

    // Visits every behaviour attached in this run that is awake and not destroyed.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    // Steps every module; one created on first use during a step (a service that a behaviour
    // or another service asked for) joins the list safely and is stepped from its next pass on.
    template <typename F>
    void ForEachModule(F&& step) {
        const std::size_t count = modules_.size();
        for (std::size_t i = 0; i < count; ++i) step(*modules_[i]);
    }
    void MergeIncoming();
    // Calls `call` on every behaviour of the phase (the slots of behaviours_ whose type has the
    // callback `unusedBit` leaves out), in the list's order, as the player loop does.
    template <typename F>
    void RunPhase(int phase, std::uint8_t unusedBit, F&& call);
    void RunStarts();
    void FlushAwake();
    void Wake(Behaviour* b);
    void ProcessDestroyQueue();
    void DestroyBehaviour(Behaviour* b);
    void DestroyComponent(Component* c);
    void DestroyGameObject(GameObject* go);

    static Application* current_;
    std::unique_ptr<IPlatformFace> face_;
    std::unique_ptr<IPreferenceStore> prefs_;
    std::string dataDirectory_;
    bool keepPresentationData_ = true;
    Clock clock_;
    InputState input_;
    std::vector<InputEvent> events_;
    std::vector<InputEvent> syntheticInput_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, EngineModule*> moduleIndex_;

    std::vector<Behaviour*> behaviours_;  // sorted by (execution order, creation)
    // (execution order, instance id) of each slot of behaviours_ as it was last merged.
    using BehaviourKey = std::pair<int, int>;
    std::vector<BehaviourKey> behaviourKeys_;
    std::vector<Behaviour*> incoming_;  // woken since the last merge
    // For each per-frame phase (fixed step, update, late update), the slots of behaviours_
    // whose type has that callback, in order: most behaviours only react to events, and a loop
    // over all of them would touch every one three times a frame. Remade when the list is
    // merged, and pruned when a behaviour turns out to leave the callback out.
    std::vector<std::uint32_t> phaseSlots_[3];
    bool phaseStale_[3] = {true, true, true};
    std::vector<Behaviour*> pendingAwake_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Object*> destroyQueue_;
    RoutineScheduler routines_;
    int suspendAwake_ = 0;
    std::uint64_t fixedSteps_ = 0;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

// Holds back the waking of new behaviours while it lives, for a build in code: everything made
// meanwhile wakes together, in execution order, when the outermost suspension ends.
class AwakeSuspension {
public:
    AwakeSuspension() : app_(Application::Current()) { app_.SuspendAwake(); }
    ~AwakeSuspension() { End(); }
    AwakeSuspension(const AwakeSuspension&) = delete;
    AwakeSuspension& operator=(const AwakeSuspension&) = delete;

    // Wakes them now; the rest of the scope runs with them awake.
    void End() {
        if (!held_) return;
        held_ = false;
        app_.ResumeAwake();
    }

private:
    Application& app_;
    bool held_ = true;
};

}  // namespace fw::engine
