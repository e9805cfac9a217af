/*
 * Carries behaviours from creation to destruction around the frame loop. A new or activated
 * behaviour goes through Wake, which runs Awake and OnEnable, records it in incoming_ and queues
 * its Start; RunStarts works through that queue, and MergeIncoming folds incoming_ into the sorted
 * behaviours_, from which RunPhase makes the per-frame calls. Requested destruction waits in
 * destroyQueue_ until the frame is presented, then DestroyBehaviour runs the closing callbacks and
 * takes the behaviour out of these lists. Callbacks may create, disable or destroy others midway,
 * which is why many loops work on a collected list or skip null slots.
 */
#include "platform/application.h"

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"

#include <algorithm>
#include <cmath>

namespace fw::engine {

Application* Application::current_ = nullptr;

namespace {
// Equal execution orders fall back to the instance id: (0, 7), then (0, 9), then (5, 2).
// BehaviourKey pairs compare the same way, which the binary search in DestroyBehaviour depends on.
bool OrderLess(const Behaviour* a, const Behaviour* b) {
    if (a->executionOrder() != b->executionOrder())
        return a->executionOrder() < b->executionOrder();
    return a->GetInstanceID() < b->GetInstanceID();
}
}  // namespace

Application::Application(Options options)
    : face_(std::move(options.face)),
      prefs_(std::move(options.prefs)),
      dataDirectory_(std::move(options.dataDirectory)),
      keepPresentationData_(options.keepPresentationData) {
    if (current_) Log::Error("Application: a second application replaces the running one");
    current_ = this;
    if (!prefs_) prefs_ = std::make_unique<MemoryPreferenceStore>();
    sceneManager_ = std::make_unique<SceneManager>(*this);
    input_.screen = face_->screen();
}

Application::~Application() {
    shuttingDown_ = true;
    // Scenes shut down while routines and modules still exist, because DestroyBehaviour calls
    // StopRoutines and callbacks may ask for a module.
    sceneManager_->Shutdown();
    routines_.Clear();
    // Modules go in reverse order of creation: later ones may use earlier ones.
    while (!modules_.empty()) modules_.pop_back();
    Resources::UnloadUnused();
    if (current_ == this) current_ = nullptr;
}

Application& Application::Current() {
    if (!current_) {
        Log::Error("Application: no application is running");
        std::abort();
    }
    return *current_;
}

void Application::AddModule(std::type_index type, std::unique_ptr<EngineModule> module) {
    // The index only borrows the module; modules_ owns it and fixes the stepping order.
    moduleIndex_[type] = module.get();
    modules_.push_back(std::move(module));
}

std::vector<EngineModule*> Application::modulesForAssets() const {
    std::vector<EngineModule*> out;
    for (auto& m : modules_) out.push_back(m.get());
    return out;
}

// ---------------------------------------------------------------- life cycle

void Application::OnBehaviourAdded(Behaviour* b) {
    pendingAwake_.push_back(b);
    if (suspendAwake_ == 0) FlushAwake();
}

// Suspensions nest: after two SuspendAwake calls the first resume goes from 2 to 1 and wakes
// nothing, the second reaches 0 and flushes. A resume without a suspension does nothing.
void Application::ResumeAwake() {
    if (suspendAwake_ > 0 && --suspendAwake_ == 0) FlushAwake();
}

void Application::FlushAwake() {
    while (!pendingAwake_.empty()) {
        // Taking the batch out first leaves pendingAwake_ free for behaviours that an Awake adds;
        // the outer loop repeats until none are left.
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        std::stable_sort(batch.begin(), batch.end(), OrderLess);
        for (Behaviour* b : batch) {
            // A behaviour can be queued twice, when added and again by ActivateHierarchy;
            // awakeCalled_ skips the second entry.
            if (b->awakeCalled_ || b->IsDestroyRequested() || !b->anchor()->alive) continue;
            // An object that is not active yet wakes when it is activated, one in a scene that
            // is still loading when the scene is activated.
            if (b->gameObject()->scene()->isLoaded() && b->gameObject()->activeInHierarchy())
                Wake(b);
        }
    }
}

void Application::WakeScene(Scene* scene) {
    std::vector<Behaviour*> list;
    for (GameObject* root : scene->GetRootGameObjects())
        root->VisitHierarchy(false, [&](GameObject& g) {
            for (auto& c : g.components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->awakeCalled_)
                    list.push_back(b);
            return true;
        });
    std::stable_sort(list.begin(), list.end(), OrderLess);
    for (Behaviour* b : list)
        if (b->anchor()->alive && !b->IsDestroyRequested() && b->gameObject()->activeInHierarchy())
            Wake(b);
}

// Awake runs once in a behaviour's life, OnEnable once per activation. Each flag is set before its
// callback, so a nested call cannot run it again, and the enable conditions are tested after Awake
// because Awake may disable the behaviour or request its destruction.
void Application::Wake(Behaviour* b) {
    if (!b->awakeCalled_) {
        b->awakeCalled_ = true;
        incoming_.push_back(b);
        b->Awake();
    }
    if (b->enabled_ && !b->enableCalled_ && b->gameObject()->activeInHierarchy() &&
        !b->IsDestroyRequested()) {
        b->enableCalled_ = true;
        b->OnEnable();
        OnBehaviourEnabled(b);
    }
}

void Application::OnBehaviourEnabled(Behaviour* b) {
    // Start runs once only, so enabling again after it queues nothing, and startQueued_ prevents a
    // second entry while one waits.
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(b);
    }
}

void Application::OnBehaviourDisabled(Behaviour* b) {
    StopRoutines(b);
}

void Application::ActivateHierarchy(GameObject* go) {
    if (!go->scene()->isLoaded()) return;  // woken when its scene is activated
    if (suspendAwake_ > 0) {
        // Woken with the rest when the build finishes.
        go->VisitHierarchy(false, [&](GameObject& g) {
            for (auto& c : g.components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->awakeCalled_)
                    pendingAwake_.push_back(b);
            return true;
        });
        return;
    }
    // Collected before any callback runs, since Awake or OnEnable may alter the hierarchy being
    // visited. These wake in visiting order, without the sort by execution order.
    std::vector<Behaviour*> list;
    go->VisitHierarchy(false, [&](GameObject& g) {
        for (auto& c : g.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.push_back(b);
        return true;
    });
    for (Behaviour* b : list) {
        if (!b->anchor()->alive || b->IsDestroyRequested()) continue;
        if (b->gameObject()->activeInHierarchy()) Wake(b);
    }
}

void Application::DeactivateHierarchy(GameObject* go) {
    std::vector<Behaviour*> list;
    go->VisitHierarchy(true, [&](GameObject& g) {
        for (auto& c : g.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.push_back(b);
        return true;
    });
    for (Behaviour* b : list) {
        // OnDisable goes only to behaviours that had OnEnable, so the two stay paired.
        if (b->enableCalled_ && b->anchor()->alive) {
            b->enableCalled_ = false;
            b->OnDisable();
            OnBehaviourDisabled(b);
        }
    }
}

void Application::MergeIncoming() {
    if (!incoming_.empty()) {
        // OrderLess dereferences both sides, so emptied slots must go before sorting or merging.
        std::erase_if(incoming_, [](Behaviour* b) { return b == nullptr; });
        std::stable_sort(incoming_.begin(), incoming_.end(), OrderLess);
        std::vector<Behaviour*> merged;
        merged.reserve(behaviours_.size() + incoming_.size());
        std::erase(behaviours_, nullptr);
        // Both lists are already sorted, so one linear pass suffices: (0, 3), (5, 1) merged with
        // (0, 8) gives (0, 3), (0, 8), (5, 1). This needs execution orders that do not change
        // while a behaviour is listed.
        std::merge(behaviours_.begin(), behaviours_.end(), incoming_.begin(), incoming_.end(),
                   std::back_inserter(merged), OrderLess);
        behaviours_ = std::move(merged);
        incoming_.clear();
    } else if (std::find(behaviours_.begin(), behaviours_.end(), nullptr) != behaviours_.end()) {
        std::erase(behaviours_, nullptr);
    } else if (behaviourKeys_.size() == behaviours_.size()) {
        // Nothing woke and no slot was emptied, so the keys and phase slots still hold.
        return;
    }
    // The phase lists store indices into behaviours_, which have just shifted.
    for (bool& stale : phaseStale_) stale = true;
    // The sort keys of the slots, so that a destroyed behaviour's slot is found by a binary
    // search: unloading a track destroys thousands, each of which would scan the whole list.
    behaviourKeys_.clear();
    behaviourKeys_.reserve(behaviours_.size());
    for (const Behaviour* b : behaviours_)
        behaviourKeys_.push_back({b->executionOrder(), b->GetInstanceID()});
}

// Walks the cached slots, rebuilding them first when stale. calledEveryFrame is asked on each pass
// because the cache does not take it into account; a behaviour whose unused bit appears during its
// call is left out at the next rebuild.
template <typename F>
void Application::RunPhase(int phase, std::uint8_t unusedBit, F&& call) {
    std::vector<std::uint32_t>& slots = phaseSlots_[phase];
    if (phaseStale_[phase]) {
        phaseStale_[phase] = false;
        slots.clear();
        for (std::size_t i = 0; i < behaviours_.size(); ++i)
            if (behaviours_[i] && !(behaviours_[i]->unused_ & unusedBit))
                slots.push_back(static_cast<std::uint32_t>(i));
    }
    // The list does not change during a phase (behaviours woken now are merged before the next
    // one); a destroyed behaviour's slot is emptied.
    for (const std::uint32_t slot : slots) {
        Behaviour* b = behaviours_[slot];
        if (!b || (b->unused_ & unusedBit) || !b->calledEveryFrame()) continue;
        call(b);
        if (b->unused_ & unusedBit) phaseStale_[phase] = true;
    }
}

void Application::RunStarts() {
    // Start may create behaviours whose Start must also run before the phase.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        // Cleared before the checks below, so a behaviour dropped here as inactive can be queued
        // again.
        b->startQueued_ = false;
        if (b->started_ || !b->anchor()->alive || b->IsDestroyRequested()) continue;
        if (!b->isActiveAndEnabled()) continue;  // queued again when enabled
        b->started_ = true;
        b->Start();
    }
    startQueue_.clear();
    // Merging after the starts lets behaviours woken by a Start join the phase that follows.
    MergeIncoming();
}

// ---------------------------------------------------------------- destruction

void Application::RequestDestroy(Object* object) {
    destroyQueue_.push_back(object);
}

void Application::ProcessDestroyQueue() {
    // Closing callbacks may request more destruction, so this repeats until a pass adds nothing.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // The anchors outlive their objects. With a parent and its child both queued, destroying
        // the parent frees the child too; its anchor then says so without the dangling pointer
        // being touched.
        std::vector<std::shared_ptr<ObjectAnchor>> anchors;
        for (Object* o : queue) anchors.push_back(o->anchor());
        for (std::size_t i = 0; i < queue.size(); ++i)
            if (anchors[i]->alive) DestroyNow(queue[i]);
    }
}

void Application::DestroyNow(Object* object) {
    // Transform is tested before Component, so a transform is refused here and never reaches
    // DestroyComponent.
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObject(go);
    else if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Error("Destroy: a transform cannot be destroyed; destroy its object '{}' instead",
                   t->gameObject()->name());
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    }
}

// Runs OnDisable only after an OnEnable and OnDestroy only after an Awake, so a behaviour that
// never woke gets neither. It then removes the pointer from the lists; freeing the object is left
// to the caller.
void Application::DestroyBehaviour(Behaviour* b) {
    if (b->enableCalled_) {
        b->enableCalled_ = false;
        b->OnDisable();
    }
    StopRoutines(b);
    if (b->awakeCalled_) b->OnDestroy();
    StopRoutines(b);  // OnDestroy may not start new ones, but be sure
    // A slot's key stays when the slot is emptied, so the keys stay sorted as the list was, and
    // a behaviour whose key is not there is not in the list (most of a track never woke). Should
    // the keys not match the list, the whole list is searched as before.
    if (behaviourKeys_.size() == behaviours_.size()) {
        const BehaviourKey key{b->executionOrder(), b->GetInstanceID()};
        // With keys (0, 3), (0, 8), (5, 1), looking up (0, 8) finds index 1 and empties that slot;
        // its key stays, so (5, 1) is still found at index 2.
        const auto at = std::lower_bound(behaviourKeys_.begin(), behaviourKeys_.end(), key);
        if (at != behaviourKeys_.end() && *at == key) {
            Behaviour*& slot = behaviours_[static_cast<std::size_t>(at - behaviourKeys_.begin())];
            if (slot == b) slot = nullptr;
        }
    } else {
        std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    }
    // Emptied, not erased: RunStarts may be walking startQueue_ by index, and erasing would shift
    // entries under it. pendingAwake_ can be erased from because FlushAwake walks a batch moved
    // out of it.
    std::replace(incoming_.begin(), incoming_.end(), b, static_cast<Behaviour*>(nullptr));
    std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
    std::erase(pendingAwake_, b);
}

void Application::DestroyComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) DestroyBehaviour(b);
    c->MarkDead();
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            auto owned = std::move(*it);
            list.erase(it);
            break;  // owned goes out of scope here
        }
    }
}

void Application::DestroyGameObject(GameObject* go) {
    // Callbacks first for the whole hierarchy (children may still reach their parents), then free.
    std::vector<GameObject*> all;
    go->VisitHierarchy(true, [&](GameObject& g) {
        all.push_back(&g);
        return true;
    });
    for (GameObject* g : all)
        for (auto& c : g->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) DestroyBehaviour(b);
    // Everything is marked dead before anything is freed.
    for (GameObject* g : all) {
        for (auto& c : g->components()) c->MarkDead();
        g->MarkDead();
    }
    Transform* t = go->transform();
    if (Transform* p = t->parent()) {
        auto& v = p->children_;
        v.erase(std::find(v.begin(), v.end(), t));
        t->parent_ = nullptr;
    }
    Scene* scene = go->scene();
    // Deepest first so that no child outlives the transform list of its parent.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto owned = (*it)->scene()->TakeObject(*it);
        (void)scene;
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle Application::StartRoutine(Behaviour* owner, Routine routine) {
    return routines_.Start(owner, std::move(routine));
}

void Application::StopRoutine(Behaviour* owner, RoutineHandle handle) {
    routines_.Stop(owner, handle);
}

void Application::StopRoutines(Behaviour* owner) {
    routines_.StopAll(owner);
}

// ---------------------------------------------------------------- the player loop

void Application::RunFrame() {
    events_.clear();
    face_->PollEvents(events_);
    events_.insert(events_.end(), syntheticInput_.begin(), syntheticInput_.end());
    // Input queued from here on waits for the next frame.
    syntheticInput_.clear();
    input_.BeginFrame(events_);
    if (input_.quitRequested()) quitRequested_ = true;

    double real = face_->NextFrameTime(targetFrameRate);
    Clock& c = clock_;
    c.realtime += real;
    // Only realtime gets the full interval. With a limit of 0.1 and a time scale of 0.5, a 0.5 s
    // stall adds 0.5 to realtime, 0.1 to unscaledTime and 0.05 to time.
    float unscaled = static_cast<float>(std::min(real, static_cast<double>(c.maximumDeltaTime)));
    c.unscaledDeltaTime = unscaled;
    c.deltaTime = unscaled * c.timeScale;
    c.unscaledTime += unscaled;
    c.time += c.deltaTime;
    ++c.frameCount;

    // Fixed steps catch the physics clock up with game time.
    c.fixedAccumulator += c.deltaTime;
    // Keeps a step from slipping to the next frame when rounding leaves the accumulator just
    // short.
    const double eps = 1e-7;
    // With steps of 0.02, an accumulator of 0.05 runs two and carries 0.01 over. A step of zero or
    // less would never use it up, hence the first test.
    while (c.fixedDeltaTime > 0.0f && c.fixedAccumulator + eps >= c.fixedDeltaTime) {
        c.fixedAccumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        c.inFixedStep = true;
        RunStarts();
        RunPhase(0, Behaviour::kNoFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
        ForEachModule([&](EngineModule& m) { m.FixedStep(c.fixedDeltaTime); });
        c.inFixedStep = false;
        ++fixedSteps_;
    }

    // Needed again here, as a frame may have no fixed step and the last step may have created
    // behaviours.
    RunStarts();
    RunPhase(1, Behaviour::kNoUpdate, [](Behaviour* b) { b->Update(); });
    routines_.Tick();
    ForEachModule([&](EngineModule& m) { m.Update(); });
    // Behaviours created during Update start with the next frame, so no LateUpdate comes first.
    RunPhase(2, Behaviour::kNoLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    ForEachModule([&](EngineModule& m) { m.LateFrame(); });
    ForEachModule([&](EngineModule& m) { m.Render(); });
    face_->Present();

    // Pending destruction finishes before the scene operations; the second call handles what those
    // requested.
    ProcessDestroyQueue();
    sceneManager_->Tick();
    ProcessDestroyQueue();
    ForEachModule([&](EngineModule& m) { m.EndOfFrame(); });
}

// Zero or a negative count means no limit. A quit during a frame lets that frame finish.
int Application::Run(int frames) {
    for (int i = 0; (frames <= 0 || i < frames) && !quitRequested_; ++i) RunFrame();
    return 0;
}

}  // namespace fw::engine
