#pragma once
// A rear wheel whose snow the shared rival spray throws up: a rival's bicycle carries one, and
// while it is enabled it stands in the list the spray goes through each frame. It does nothing
// itself (no per-frame work for the hundred rivals of a long track); it only keeps what the
// spray needs to know between frames: where the tyre was and how fast it went.
#include "platform/behaviour.h"
#include "platform/mathf.h"

#include <vector>

namespace fw {

class SprayWheel : public engine::Behaviour {
public:
    // Where the tyre meets the snow, in the bicycle's own space (metres).
    engine::Vector3 contact{0.0f};

    // Adds the wheel to a bicycle, the tyre at contact.
    static SprayWheel* Attach(engine::GameObject& bicycle, engine::Vector3 contact);
    // The wheels enabled now, in the order they were enabled.
    static const std::vector<SprayWheel*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

    // Kept by the spray between frames.
    engine::Vector3 last{0.0f};  // world position of the tyre at the last frame seen
    bool seen = false;           // false: last is not known (new, or out of reach)
    float speed = 0.0f;          // m/s over the ground, smoothed
    float owed = 0.0f;           // particles due but not yet emitted (a fraction of one)
};

}  // namespace fw
