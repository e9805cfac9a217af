#pragma once
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

namespace engine {
class GameObject;
}  // namespace engine

class ITrackSphere;

// Shows the speed lines while the ride is fast. Only the default stage is used; the further
// stages stay hidden.
class WarpEffect : public engine::Behaviour {
public:
    // Speed (m/s) from which the lines show.
    float SpeedActivation = 10.0f;
    engine::Ref<engine::GameObject> WarpDefault;
    engine::Ref<engine::GameObject> WarpStage1;
    engine::Ref<engine::GameObject> WarpStage2;
    engine::Ref<engine::GameObject> WarpStage3;
    // The ride sphere; found by type when not set.
    engine::Ref<ITrackSphere> trackSphere;

    void Awake() override;
    void Update() override;
};

}  // namespace fw
