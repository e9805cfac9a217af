#pragma once
// The middle of a track's riding corridor as a function of z: a few gentle waves drawn from the
// track's seed that set in after the start and fade out before the finish, so that both lie on a
// straight stretch along +z. However the data asks, the bends stay gentle.
#include "content/track/track_description.h"
#include "platform/random.h"

#include <vector>

namespace fw::content {

class CentreLine {
public:
    // Draws the waves from rng.
    CentreLine(const TrackDescription& desc, engine::Xorshift128& rng);

    // x of the line at z, metres.
    float X(float z) const;
    // Sideways metres per metre along z.
    float Derivative(float z) const { return X(z + 0.5f) - X(z - 0.5f); }
    // Heading of the line in radians, positive turning towards +x.
    float Heading(float z) const;

private:
    struct Wave {
        float amplitude = 0.0f, k = 0.0f, phase = 0.0f;
    };
    float length_;
    std::vector<Wave> waves_;
};

}  // namespace fw::content
