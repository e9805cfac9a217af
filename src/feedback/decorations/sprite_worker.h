#pragma once
// Shows a picture drawn uniformly from the randomizer's published list on its sprite when it
// starts; with an empty list the sprite keeps what it has.
#include "platform/behaviour.h"

namespace fw {

class SpriteWorker : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace fw
