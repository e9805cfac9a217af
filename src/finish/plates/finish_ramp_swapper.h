#pragma once
// Swaps the two finish ramps on even levels, so the high kicker is on the other side every
// second track.
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

class FinishRampSwapper : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::GameObject> rampLeft;
    engine::Ref<engine::GameObject> rampRight;

    void Start() override;
    // Odd levels keep the ramps; even ones exchange their horizontal places, each ramp keeping
    // its own height.
    void Swap(int levelId);
};

}  // namespace fw
