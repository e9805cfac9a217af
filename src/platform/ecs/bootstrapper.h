#pragma once
// Base of the component that starts a scene's services: it owns the dependency-injection
// container, makes it the current one and lets the subclass register its singletons.
#include "platform/behaviour.h"
#include "platform/ecs/container.h"

#include <memory>

namespace fw::ecs {

class Bootstrapper : public engine::Behaviour {
public:
    Container& container() { return *container_; }
    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void Configure(Container& container) = 0;

private:
    std::unique_ptr<Container> container_;
};

}  // namespace fw::ecs
