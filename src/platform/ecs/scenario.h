#pragma once
// A named group of systems that comes and goes as one (a screen's controllers, a race's rules).
// Scenarios are usually subclassed so the engine can find them by type:
//
//   class LobbyScenario : public Scenario {
//   public:
//       LobbyScenario() : Scenario("Lobby") { EmplaceSystem<LobbyInputSystem>(0); }
//   };
//   engine.EmplaceScenario<LobbyScenario>();
//   engine.GetScenario<LobbyScenario>()->GetSystem<LobbyInputSystem>();
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ecs/system.h"

namespace fw::ecs {

class Engine;

class Scenario {
public:
    explicit Scenario(std::string name);
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;
    virtual ~Scenario();

    const std::string& Name() const { return name_; }
    // The engine running this scenario, or null.
    Engine* GetEngine() const { return engine_; }

    // Adds a system at `priority` (lower runs first; equal priorities run in the order added).
    // A system belongs to one scenario at a time; null or an already placed system is logged and
    // refused (null returned).
    System* AddSystem(std::shared_ptr<System> system, int priority);
    template <typename T, typename... Args>
    T& EmplaceSystem(int priority, Args&&... args) {
        auto system = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *system;
        AddSystem(std::move(system), priority);
        return ref;
    }

    // Returns false if the system is not in this scenario.
    bool RemoveSystem(System& system);
    void RemoveAllSystems();

    // The first system of type T (or derived from it), or null.
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* found = dynamic_cast<T*>(s.get())) return found;
        }
        return nullptr;
    }
    // In the order they run.
    std::vector<System*> Systems() const;

private:
    friend class Engine;
    std::string name_;
    std::vector<std::shared_ptr<System>> systems_;
    Engine* engine_ = nullptr;
};

}  // namespace fw::ecs
