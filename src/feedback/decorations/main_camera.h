#pragma once
// The camera the decorations turn to: the object tagged "MainCamera", looked up again only when
// the one remembered is gone (a track swap brings a new rig and camera). The look-up is shared
// by all decorations, so a track's hundred name plates walk the scene once.
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw {

class MainCamera {
public:
    // The camera's transform, or null while no object carries the tag.
    engine::Transform* Get();

private:
    engine::Ref<engine::Transform> camera;
};

}  // namespace fw
