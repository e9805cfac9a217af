#pragma once
// Where the autopilot lines up for the finish: from the plates the finish area shows, the two
// ramps where they stand (swapped on even levels) and the speed of the ride, the lane across the
// finish line whose jump (or roll, between the ramps) lands on the best-paying plate it can
// reach. The flight is a throw without drag off the ramp's lip under the finish's gravity, so a
// guess that is best near the middle of a plate.
#include "content/track/track_layout.h"
#include "platform/mathf.h"

#include <optional>
#include <vector>

namespace fw {

class FinishAim {
public:
    struct Plate {
        engine::Vector3 centre{0.0f};  // of its top face
        engine::Vector3 size{0.0f};
        int amount = 0;
    };
    struct Ramp {
        engine::Vector3 position{0.0f};  // foot of the ramp's middle
        float width = 0.0f, length = 0.0f, height = 0.0f;
    };
    struct Choice {
        float x = 0.0f;     // lane, world x
        int amount = 0;     // what the plate there pays
        bool jump = false;  // over a ramp, or rolling between them
    };

    // Reads the shown plates and the ramps of the loaded track; false when it has none.
    bool Read(const content::TrackLayout& layout);
    // The best lane at the speed (m/s) the ride leaves the ramp with, under the gravity (m/s²,
    // downwards) of the finish.
    std::optional<Choice> Choose(float speed, float gravity) const;
    // The same for given plates and ramps (tests and tools).
    static std::optional<Choice> Choose(const std::vector<Plate>& plates,
                                        const std::vector<Ramp>& ramps, float speed, float gravity);
    // Metres along z from a ramp's lip where a throw at that speed comes down on the plates.
    static float JumpLength(const Ramp& ramp, float plateTop, float speed, float gravity);

    float FinishLineZ() const { return finishLineZ_; }
    // Where a ride starts lining up for the finish (the foot of the ramps).
    float RampFootZ() const { return rampFootZ_; }

private:
    std::vector<Plate> plates_;
    std::vector<Ramp> ramps_;
    float finishLineZ_ = 0.0f;
    float rampFootZ_ = 0.0f;
};

}  // namespace fw
