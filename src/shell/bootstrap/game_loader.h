#pragma once
#include "platform/behaviour.h"
#include "platform/scene_manager.h"

#include <memory>

namespace fw {

// On "FakeLobby": loads the main scene (build index 1) in the background and lets it replace
// the splash only after minimumDelay seconds of game time.
class GameLoader : public engine::Behaviour {
public:
    float minimumDelay = 2.0f;  // s of game time
    void Start() override;

private:
    engine::Routine LoadMain();
    std::shared_ptr<engine::AsyncOperation> sceneLoading;
};

}  // namespace fw
