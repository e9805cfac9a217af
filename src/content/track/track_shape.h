#pragma once
// The shape of a track along z, before any terrain exists: where the middle of the riding
// corridor runs, how wide the corridor is, how steeply the ground falls, how high the banks on
// either side rise, and the stretch of the track where ramps, obstacles and coins may go. All
// of it is drawn from the track's seed, every quantity in metres.
#include "content/track/track_centre_line.h"
#include "content/track/track_description.h"
#include "content/track/track_noise.h"
#include "platform/random.h"

namespace fw::content {

class TrackShape {
public:
    // Keeps a reference to desc.
    explicit TrackShape(const TrackDescription& desc);

    // Start marker (z = 0) to finish line.
    float Length() const { return length_; }
    // The terrain's extent along z: the run-up behind the start to the run-out past the finish.
    float ZMin() const { return zMin_; }
    float ZMax() const { return zMax_; }

    // The corridor's middle at z, and its heading there in radians (positive towards +x).
    float X(float z) const { return centre_.X(z); }
    float Heading(float z) const { return centre_.Heading(z); }
    // Half the corridor's width at z.
    float HalfWidth(float z) const;
    // Descent per metre along z: the slope varies a little along the track, levels out for the
    // finish, and rises at the far end so that nothing rolls off the terrain.
    float Descent(float z) const;
    // 1 along the ordinary track, 0 where the finish area must be level and smooth.
    float Calm(float z) const;
    // Rise of the banks left and right of the corridor at z.
    float LeftBank(float z) const;
    float RightBank(float z) const;

    // The stretch where obstacles, ramps and coins may go: after the start, before the gate.
    float FeatureStart() const { return 70.0f; }
    float FeatureEnd() const;

private:
    const TrackDescription& description_;
    engine::Xorshift128 curvesRng_;
    CentreLine centre_;
    engine::Xorshift128 widthRng_, slopeRng_, banksRng_;
    Noise1D widthNoise_, slopeNoise_, leftBank_, rightBank_;
    float finishWidth_ = 34.0f;
    float length_ = 0.0f;
    float zMin_ = 0.0f, zMax_ = 0.0f;
};

}  // namespace fw::content
