#pragma once
// The scenario every screen controller lives in, for the whole run, in creation order.
#include "contracts/screens/i_controller.h"
#include "contracts/screens/i_menu.h"
#include "platform/ecs/scenario.h"

#include <memory>
#include <vector>

namespace fw {

class Menu : public ecs::Scenario, public IMenu {
public:
    Menu() : ecs::Scenario("Menu") {}

    // The game's screen controllers, in the order the screens rely on; the controllers of the
    // later screens join here, each at its place in it.
    void CreateControllers() override;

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
    const std::vector<std::shared_ptr<IController>>& Controllers() const override {
        return controllers;
    }

private:
    std::vector<std::shared_ptr<IController>> controllers;
};

}  // namespace fw
