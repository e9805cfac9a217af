#pragma once
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"

namespace fw {

namespace engine {
class GameObject;
}  // namespace engine

class IBicycle;
class IPlayer;

// Leans the live rider body with its bicycle's steering, after the rig has been posed.
class PlayerCharacterRotator : public engine::Behaviour {
public:
    // After the bicycle's posing (Bicycle::kExecutionOrder), before the chase camera.
    static constexpr int kExecutionOrder = 110;

    // The bicycle rig this body rides (scene-set; the rig above it when left empty).
    engine::Ref<engine::GameObject> bicycleObject;
    // Lean degrees per steering degree.
    float steeringRotationSensitivity = 2.0f;
    // The rider whose heading turns the body; found at creation unless set.
    engine::Ref<IPlayer> player;

    void Awake() override;
    void LateUpdate() override;

private:
    // Finds the rig and the rider (when not found yet) and takes the start rotations together.
    void Resolve();

    bool captured = false;
    engine::Quaternion rotationAtStart{1, 0, 0, 0};
    engine::Quaternion playerRotationAtStart{1, 0, 0, 0};
    engine::Ref<IBicycle> bicycle;
};

}  // namespace fw
