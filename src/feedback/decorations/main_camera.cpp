#include "feedback/decorations/main_camera.h"

#include "contracts/game/layers_and_tags.h"

namespace fw {

engine::Transform* MainCamera::Get() {
    if (!camera) {
        if (auto* go = engine::GameObject::FindWithTag(TrackTags::kMainCamera))
            camera = go->transform();
    }
    return camera.Get();
}

}  // namespace fw
