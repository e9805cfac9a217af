#pragma once
// What flies close past the camera (a thrown wreck, a knocked-off body) would fill the frame for
// a moment and hide the course and the rider: while a part of it is within a few metres of the
// camera, that part is not drawn. Only what is drawn: the bodies fly and land as before.
#include "feedback/decorations/main_camera.h"
#include "platform/behaviour.h"
#include "platform/object.h"

#include <vector>

namespace fw {

namespace render {
class MeshRenderer;
}

class CameraClearance : public engine::Behaviour {
public:
    float clearance = 3.0f;  // metres from the camera within which a part is left out

    void Start() override;
    void LateUpdate() override;
    // Whatever it left out is drawn again (the pool puts the wreck away, or parks it).
    void OnDisable() override;

private:
    MainCamera camera_;
    std::vector<engine::Ref<render::MeshRenderer>> parts_;
    std::vector<engine::Ref<render::MeshRenderer>> hidden_;
};

}  // namespace fw
