#pragma once
// The scenario every screen controller lives in, as the other areas reach it: the bootstrap has
// it create the controllers in their order; services find a controller by its type or by an
// interface it implements.
#include "contracts/screens/i_controller.h"
#include "platform/ecs/type_name.h"
#include "platform/log.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace fw {

class IMenu {
public:
    virtual ~IMenu() = default;

    // Creates the game's screen controllers, in the order the screens rely on.
    virtual void CreateControllers() = 0;
    // Every controller, in creation order.
    virtual const std::vector<std::shared_ptr<IController>>& Controllers() const = 0;

    // The first controller of type T; a warning line names the type when there is none.
    template <typename T>
    T* GetController() const {
        if (T* found = FindController<T>()) return found;
        engine::Log::Warning("Can't find controller `{}` in Menu Scenario! ",
                             ecs::ShortTypeName(typeid(T)));
        return nullptr;
    }
    template <typename T>
    bool ContainsController() const {
        return FindController<T>() != nullptr;
    }

protected:
    template <typename T>
    T* FindController() const {
        for (auto& c : Controllers())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
};

}  // namespace fw
