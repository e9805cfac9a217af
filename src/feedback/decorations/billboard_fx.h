#pragma once
// Keeps an effect facing the camera the way it was built: every frame its world orientation is
// its orientation at the start followed by the main camera's, so a flat effect made to face +z
// always shows its front to the player.
#include "feedback/decorations/main_camera.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"

namespace fw {

class BillboardFX : public engine::Behaviour {
public:
    engine::Quaternion originalRotation{1, 0, 0, 0};

    void Start() override;
    void LateUpdate() override;

private:
    MainCamera camera;
};

}  // namespace fw
