/*
 * Runs the systems in order and tells the node lists about entity and component changes. Run walks
 * a flat list of scenario and system pairs, rebuilt from the scenarios when OrderChanged has
 * marked it stale; Update then advances the delayed calls, which FixedUpdate does not. Handlers
 * may change the engine while it is calling them, so notifications loop over copies, and the back
 * pointers engine_ and scenario_ tell whether something still belongs here. For scenarios and
 * entities, engine_ is set or cleared before any handler hears of the change.
 */
#include "platform/ecs/engine.h"

#include <algorithm>

#include "platform/log.h"

namespace fw::ecs {

using engine::Log;

Engine::~Engine() {
    while (!scenarios_.empty()) RemoveScenario(*scenarios_.back());
    // The node lists go first and quietly: nobody is to hear about nodes of an engine that is
    // going away (their listeners may be gone already).
    families_.clear();
    // Others may still hold these entities, which must not keep pointing at a destroyed engine.
    for (auto& e : entities_) e->engine_ = nullptr;
    entities_.clear();
    delayed_.CancelAll();
}

Scenario* Engine::AddScenario(std::shared_ptr<Scenario> scenario) {
    if (!scenario) {
        Log::Error("Engine: AddScenario without a scenario");
        return nullptr;
    }
    if (scenario->engine_ != nullptr) {
        Log::Error("Engine: scenario '{}' is already in an engine; not added", scenario->Name());
        return nullptr;
    }
    scenario->engine_ = this;
    scenarios_.push_back(scenario);
    OrderChanged();
    // A snapshot: AddedToEngine may add or remove systems of this very scenario.
    const auto systems = scenario->systems_;
    for (const auto& s : systems) {
        // Skips a system that an earlier handler took out, and all the remaining ones once a
        // handler has removed the scenario.
        if (s->scenario_ == scenario.get() && scenario->engine_ == this) s->AddedToEngine(*this);
    }
    return scenario.get();
}

bool Engine::RemoveScenario(Scenario& scenario) {
    auto it = std::find_if(scenarios_.begin(), scenarios_.end(),
                           [&](const auto& s) { return s.get() == &scenario; });
    if (it == scenarios_.end()) return false;
    // Keeps the scenario alive to the end of the call; the engine's reference may be the last one,
    // and the parameter would then dangle.
    std::shared_ptr<Scenario> removed = std::move(*it);
    scenarios_.erase(it);
    // Cleared before the handlers run, so an update under way already skips this scenario's
    // systems.
    removed->engine_ = nullptr;
    OrderChanged();
    const auto systems = removed->systems_;
    for (auto s = systems.rbegin(); s != systems.rend(); ++s) {
        if ((*s)->scenario_ == removed.get()) (*s)->RemovedFromEngine(*this);
    }
    return true;
}

Scenario* Engine::GetScenario(std::string_view name) const {
    for (const auto& s : scenarios_) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

std::vector<Scenario*> Engine::Scenarios() const {
    std::vector<Scenario*> out;
    for (const auto& s : scenarios_) out.push_back(s.get());
    return out;
}

void Engine::SystemJoined(System& system) {
    OrderChanged();
    system.AddedToEngine(*this);
}

void Engine::SystemLeft(System& system) {
    OrderChanged();
    system.RemovedFromEngine(*this);
}

void Engine::OrderChanged() {
    // The order holds shared pointers, so clearing it below also lets go of systems that have
    // left, instead of keeping them until the next Run.
    orderValid_ = false;
    // Outside an update the old order holds nothing back; inside one it must stay as it is.
    if (!updating_) order_.clear();
}

std::shared_ptr<Entity> Engine::CreateEntity(std::string name) {
    auto entity = std::make_shared<Entity>(std::move(name));
    AddEntity(entity);
    return entity;
}

bool Engine::AddEntity(std::shared_ptr<Entity> entity) {
    if (!entity) {
        Log::Error("Engine: AddEntity without an entity");
        return false;
    }
    if (entity->engine_ != nullptr) {
        Log::Error("Engine: entity '{}' is already in an engine; not added", entity->Name());
        return false;
    }
    entity->engine_ = this;
    // Listed before the families are told: a node list first requested by a handler is missing
    // from the snapshot, but GetNodeList fills it from this list, so it still gets the entity.
    entities_.push_back(entity);
    for (const auto& family : FamilySnapshot()) {
        if (entity->engine_ != this) break;  // a node handler already removed it again
        family->EntityAdded(entity);
    }
    return true;
}

bool Engine::RemoveEntity(Entity& entity) {
    auto it = std::find_if(entities_.begin(), entities_.end(),
                           [&](const auto& e) { return e.get() == &entity; });
    if (it == entities_.end()) return false;
    // Holds the entity while the families drop its nodes, since the caller may have only a
    // reference to it.
    std::shared_ptr<Entity> removed = std::move(*it);
    entities_.erase(it);
    removed->engine_ = nullptr;
    for (const auto& family : FamilySnapshot()) family->EntityRemoved(*removed);
    return true;
}

// Goes on until the list is empty, so entities that a node handler adds meanwhile are removed too.
void Engine::RemoveAllEntities() {
    while (!entities_.empty()) RemoveEntity(*entities_.back());
}

// Searches in the order added; names are not checked for being unique, so a later namesake is not
// found.
Entity* Engine::GetEntityByName(std::string_view name) const {
    for (const auto& e : entities_) {
        if (e->Name() == name) return e.get();
    }
    return nullptr;
}

// The copy lets handlers request or release node lists during a walk, and its references keep a
// released family alive until the walk ends. The map is unordered, so no order between families
// can be relied on.
std::vector<std::shared_ptr<detail::FamilyBase>> Engine::FamilySnapshot() const {
    std::vector<std::shared_ptr<detail::FamilyBase>> out;
    out.reserve(families_.size());
    for (const auto& [type, family] : families_) out.push_back(family);
    return out;
}

void Engine::ComponentAdded(Entity& entity, std::type_index type) {
    // Keeps the entity alive through the loop even if a handler removes it. The entity must be
    // owned by a shared pointer, or shared_from_this throws.
    const auto shared = entity.shared_from_this();
    for (const auto& family : FamilySnapshot()) {
        // A node handler may have removed the component or the entity meanwhile.
        if (entity.engine_ != this || !entity.Has(type)) break;
        family->ComponentAdded(shared, type);
    }
}

void Engine::ComponentRemoved(Entity& entity, std::type_index type) {
    for (const auto& family : FamilySnapshot()) family->ComponentRemoved(entity, type);
}

void Engine::Update(float deltaTime) {
    if (updating_) {
        Log::Error("Engine::Update called from inside an update; ignored");
        return;
    }
    Run(false, deltaTime);
    // updating_ is false again by now, so a delayed call may change systems freely; one it adds
    // first runs in a later step.
    delayed_.Advance(deltaTime);
}

void Engine::FixedUpdate(float fixedDeltaTime) {
    // The two kinds of step must not nest in each other either, because an inner Run could rebuild
    // order_ while the outer one walks it.
    if (updating_) {
        Log::Error("Engine::FixedUpdate called from inside an update; ignored");
        return;
    }
    Run(true, fixedDeltaTime);
}

void Engine::Run(bool fixed, float deltaTime) {
    // Rebuilt only here, before the walk starts, so a system added during the walk is not in the
    // list and waits for the next Run.
    if (!orderValid_) {
        order_.clear();
        for (const auto& scenario : scenarios_) {
            for (const auto& system : scenario->systems_) order_.push_back({scenario, system});
        }
        orderValid_ = true;
    }
    updating_ = true;
    for (const Slot& slot : order_) {
        // Skips what left (or moved) since the order was taken.
        if (slot.system->scenario_ != slot.scenario.get() || slot.scenario->engine_ != this)
            continue;
        if (fixed) {
            slot.system->FixedUpdate(deltaTime);
        } else {
            slot.system->Update(deltaTime);
        }
    }
    updating_ = false;
    // A change during the walk left the old order in place; dropping it now releases the systems
    // and scenarios that were removed.
    if (!orderValid_) order_.clear();
}

}  // namespace fw::ecs
