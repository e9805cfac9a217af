#pragma once
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"

namespace fw {

namespace engine {
class Transform;
}  // namespace engine

// Carries an object along with the ride sphere, keeping the placement it has in the scene
// relative to the player's start marker.
class OffsetMover : public engine::Behaviour {
public:
    // After the ride sphere has moved.
    static constexpr int kExecutionOrder = 1000;

    // The ride sphere's object; found by type when not set.
    engine::Ref<engine::Transform> trackSphere;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    engine::Vector3 Offset() const { return offset; }

private:
    engine::Vector3 offset{0.0f};
};

}  // namespace fw
