#include "feedback/decorations/main_camera.h"

#include "contracts/game/layers_and_tags.h"

namespace fw {

engine::Transform* MainCamera::Get() {
    if (!camera) {
        // One look-up for all: every rival's name plate asks in the frame its track appears,
        // and each look-up walks the whole scene.
        static engine::Ref<engine::Transform> found;
        if (!found) {
            if (auto* go = engine::GameObject::FindWithTag(TrackTags::kMainCamera))
                found = go->transform();
        }
        camera = found.Get();
    }
    return camera.Get();
}

}  // namespace fw
