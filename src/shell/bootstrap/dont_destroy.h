#pragma once
#include "platform/behaviour.h"

namespace fw {

// Keeps its object across scene changes; a later copy arriving with another scene is destroyed.
class DontDestroy : public engine::Behaviour {
public:
    static DontDestroy* Instance() { return instance.Get(); }
    void Awake() override;

private:
    static engine::Ref<DontDestroy> instance;
};

}  // namespace fw
