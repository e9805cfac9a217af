#pragma once
#include "platform/behaviour.h"

namespace fw {

// First component of the start scene: replaces the start scene with "FakeLobby".
class LoadingScene : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace fw
