#pragma once
// Turns a name plate (a rival's nickname and flag) to read from the main camera: every frame it
// looks along the line from the camera to itself, with the world's up as up. Within 4 m of the
// camera it keeps its orientation, so a plate the camera passes through does not spin round.
#include "feedback/decorations/main_camera.h"
#include "platform/behaviour.h"

namespace fw {

class TitleRotator : public engine::Behaviour {
public:
    static constexpr float kMinDistance = 4.0f;  // metres

    void LateUpdate() override;

private:
    MainCamera camera;
};

}  // namespace fw
