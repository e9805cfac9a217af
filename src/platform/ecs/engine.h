#pragma once
// The entity/system engine behind the game's screen controllers.
//
// Systems live in scenarios; every frame Update runs the systems of every scenario (scenarios in
// the order they were added, inside each by priority, lower first) and then the delayed calls,
// and every physics step FixedUpdate runs them again through System::FixedUpdate.
//
// Changing the engine while it runs is safe: a system or scenario added during an Update first
// runs in the next one (it receives AddedToEngine at once), one removed during an Update does
// not run again (it receives RemovedFromEngine at once).
//
// Entities hold components; node lists (GetNodeList) follow them live, see node.h.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ecs/delayed_calls.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/family.h"
#include "platform/ecs/node.h"
#include "platform/ecs/node_list.h"
#include "platform/ecs/scenario.h"
#include "platform/ecs/system.h"

namespace fw::ecs {

class Engine {
public:
    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Removes every scenario, last added first, so systems hear RemovedFromEngine; then lets go
    // of node lists and entities without raising node signals.
    ~Engine();

    // Adds a scenario and calls AddedToEngine on its systems in run order. Null or a scenario
    // already in an engine is logged and refused (null returned).
    Scenario* AddScenario(std::shared_ptr<Scenario> scenario);
    template <typename T, typename... Args>
    T& EmplaceScenario(Args&&... args) {
        auto scenario = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *scenario;
        AddScenario(std::move(scenario));
        return ref;
    }
    // Calls RemovedFromEngine on its systems, last-running first. False if it is not here.
    bool RemoveScenario(Scenario& scenario);
    template <typename T>
    bool RemoveScenario() {
        T* scenario = GetScenario<T>();
        return scenario != nullptr && RemoveScenario(*scenario);
    }
    // The first scenario of type T (or derived from it), or null.
    template <typename T>
    T* GetScenario() const {
        for (const auto& s : scenarios_) {
            if (auto* found = dynamic_cast<T*>(s.get())) return found;
        }
        return nullptr;
    }
    Scenario* GetScenario(std::string_view name) const;
    std::vector<Scenario*> Scenarios() const;

    // Makes an entity and adds it.
    std::shared_ptr<Entity> CreateEntity(std::string name = {});
    // An entity already in an engine is logged and refused.
    bool AddEntity(std::shared_ptr<Entity> entity);
    bool RemoveEntity(Entity& entity);
    void RemoveAllEntities();
    // The first entity with that name, or null.
    Entity* GetEntityByName(std::string_view name) const;
    // A copy: safe to add and remove entities while walking it.
    std::vector<std::shared_ptr<Entity>> Entities() const { return entities_; }
    std::size_t EntityCount() const { return entities_.size(); }

    // The live list of nodes of type N (a type deriving from Node<Components...>), made on first
    // request. The reference stays valid until ReleaseNodeList<N> or the engine's end.
    template <typename N>
    NodeList<N>& GetNodeList() {
        auto it = families_.find(typeid(N));
        if (it != families_.end()) return static_cast<detail::Family<N>&>(*it->second).List();
        auto family = std::make_shared<detail::Family<N>>();
        families_.emplace(typeid(N), family);
        for (const auto& entity : Entities()) family->EntityAdded(entity);
        return family->List();
    }
    // Drops a node list nobody uses any more (a screen's lists when it closes).
    template <typename N>
    void ReleaseNodeList() {
        families_.erase(typeid(N));
    }

    // Steps every scenario's systems (and, in Update, the delayed calls) by a time in seconds.
    void Update(float deltaTime);
    void FixedUpdate(float fixedDeltaTime);
    bool IsUpdating() const { return updating_; }

    // Runs `callback` after `seconds` of Update time; see delayed_calls.h.
    DelayedCall CallDelayed(float seconds, std::function<void()> callback) {
        return delayed_.Add(seconds, std::move(callback));
    }
    DelayedCalls& Delayed() { return delayed_; }

private:
    friend class Scenario;
    friend class Entity;

    struct Slot {
        std::shared_ptr<Scenario> scenario;
        std::shared_ptr<System> system;
    };

    void SystemJoined(System& system);
    void SystemLeft(System& system);
    void ComponentAdded(Entity& entity, std::type_index type);
    void ComponentRemoved(Entity& entity, std::type_index type);
    std::vector<std::shared_ptr<detail::FamilyBase>> FamilySnapshot() const;
    void OrderChanged();
    void Run(bool fixed, float deltaTime);

    std::vector<std::shared_ptr<Scenario>> scenarios_;
    std::vector<std::shared_ptr<Entity>> entities_;
    std::unordered_map<std::type_index, std::shared_ptr<detail::FamilyBase>> families_;
    // Every system in run order, rebuilt after changes; its references keep what an update is
    // walking alive until the update ends.
    std::vector<Slot> order_;
    bool orderValid_ = false;
    DelayedCalls delayed_;
    bool updating_ = false;
};

}  // namespace fw::ecs
