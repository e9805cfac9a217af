/*
 * Keeps a scenario's systems sorted in run order and ties each one to it by a back pointer. List
 * and pointer are changed first, then the engine is told; outside an engine only that first half
 * happens.
 */
#include "platform/ecs/scenario.h"

#include <algorithm>

#include "platform/ecs/engine.h"
#include "platform/log.h"

namespace fw::ecs {

using engine::Log;

Scenario::Scenario(std::string name) : name_(std::move(name)) {}

Scenario::~Scenario() {
    // The engine holds its scenarios, so a dying scenario is never in one; its systems only need
    // to forget it.
    for (auto& s : systems_) s->scenario_ = nullptr;
}

System* Scenario::AddSystem(std::shared_ptr<System> system, int priority) {
    if (!system) {
        Log::Error("Scenario '{}': AddSystem without a system", name_);
        return nullptr;
    }
    if (system->scenario_ != nullptr) {
        Log::Error("Scenario '{}': system is already in scenario '{}'; not added", name_,
                   system->scenario_->name_);
        return nullptr;
    }
    system->scenario_ = this;
    system->priority_ = priority;
    // upper_bound lands behind equal priorities: with 0, 5, 5, 10 in the list, a new 5 goes in at
    // index 3, before the 10.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), priority,
                               [](int p, const auto& s) { return p < s->priority_; });
    // The list gets a copy, so `system` still holds the object while the engine is told.
    System* added = systems_.insert(at, system)->get();
    if (engine_ != nullptr) engine_->SystemJoined(*system);
    return added;
}

bool Scenario::RemoveSystem(System& system) {
    auto it = std::find_if(systems_.begin(), systems_.end(),
                           [&](const auto& s) { return s.get() == &system; });
    if (it == systems_.end()) return false;
    // Held until RemovedFromEngine has run, even if that was the last reference.
    std::shared_ptr<System> removed = std::move(*it);
    systems_.erase(it);
    // Cleared before the engine is told, so GetScenario() is already null by then.
    removed->scenario_ = nullptr;
    if (engine_ != nullptr) engine_->SystemLeft(*removed);
    return true;
}

// Systems leave from the back, in reverse run order.
void Scenario::RemoveAllSystems() {
    while (!systems_.empty()) RemoveSystem(*systems_.back());
}

// The list is a copy, but its pointers keep no system alive.
std::vector<System*> Scenario::Systems() const {
    std::vector<System*> out;
    out.reserve(systems_.size());
    for (const auto& s : systems_) out.push_back(s.get());
    return out;
}

}  // namespace fw::ecs
