#pragma once
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

class IPlayer;

// Keeps the falling-snow effect ahead of and above the rider, so the flakes always fill the view.
class SnowFXFollower : public engine::Behaviour {
public:
    // After the rider and its rig are posed.
    static constexpr int kExecutionOrder = 1000;

    float ForwardDistance = 16.0f;  // metres ahead of the rider, level
    float UpperDistance = 2.5f;     // metres above it
    // The rider; found by type when not set.
    engine::Ref<IPlayer> player;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace fw
