#pragma once
// Reports the start of the game as the tracked event GameStarted.
#include "platform/behaviour.h"

namespace fw {

class GameStartEvent : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace fw
