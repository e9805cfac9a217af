#pragma once
#include "platform/ecs/scenario.h"
#include "platform/ecs/type_name.h"
#include "platform/log.h"
#include "screens/framework/i_controller.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace fw {

// The scenario every screen controller lives in, for the whole run, in creation order.
class Menu : public ecs::Scenario {
public:
    Menu() : ecs::Scenario("Menu") {}

    // Makes a controller, keeps it, and adds it to the scenario (so it is added to the engine
    // at once when the scenario is running).
    template <typename T>
    T* Create() {
        static_assert(std::is_base_of_v<IController, T>,
                      "a screen controller implements IController");
        auto controller = std::make_shared<T>();
        T* raw = controller.get();
        controllers.push_back(controller);
        if constexpr (std::is_base_of_v<ecs::System, T>) AddSystem(controller, 0);
        return raw;
    }

    template <typename T>
    T* GetController() const {
        if (T* found = Find<T>()) return found;
        engine::Log::Warning("Can't find controller `{}` in Menu Scenario! ", ShortName(typeid(T)));
        return nullptr;
    }
    template <typename T>
    bool ContainsController() const {
        return Find<T>() != nullptr;
    }
    template <typename T>
    std::shared_ptr<T> ReleaseController() {
        for (auto it = controllers.begin(); it != controllers.end(); ++it) {
            if (auto typed = std::dynamic_pointer_cast<T>(*it)) {
                if (auto* system = dynamic_cast<ecs::System*>(typed.get())) RemoveSystem(*system);
                controllers.erase(it);
                typed->Release();
                return typed;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<IController>>& Controllers() const { return controllers; }

private:
    template <typename T>
    T* Find() const {
        for (auto& c : controllers)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The class name without namespaces, as the game's messages name types.
    static std::string ShortName(std::type_index type);

    std::vector<std::shared_ptr<IController>> controllers;
};

}  // namespace fw
