#pragma once
// Keeps its object where it was relative to the main camera when it started (a backdrop that
// travels with the view): every frame its position is the camera's minus the offset taken then.
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw {

class FollowToTarget : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset{0};  // metres, camera position minus own position at the start

    void Start() override;
    void LateUpdate() override;
};

}  // namespace fw
