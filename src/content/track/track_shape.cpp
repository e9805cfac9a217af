/*
 * Turns a track description and its seed into the curves along z that the terrain is built from.
 * The constructor sets up a random stream for each kind of quantity and draws the noise from it.
 * The queries afterwards only read that noise, at z - zMin_, which is 0 at the terrain's near end.
 */
#include "content/track/track_shape.h"

#include "content/track/track_generator.h"
#include "platform/mathf.h"

#include <algorithm>
#include <cmath>

namespace fw::content {

using engine::Mathf::Deg2Rad;
using G = TrackGenerator;

// A stream must exist before the noise drawn from it, which the members' declaration order
// ensures. Both banks share one stream, left first, so swapping them would change the track a seed
// gives.
TrackShape::TrackShape(const TrackDescription& desc)
    : description_(desc),
      curvesRng_(MakeTrackStream(desc.seed, TrackStream::Curves)),
      centre_(desc, curvesRng_),
      widthRng_(MakeTrackStream(desc.seed, TrackStream::Width)),
      slopeRng_(MakeTrackStream(desc.seed, TrackStream::Slope)),
      banksRng_(MakeTrackStream(desc.seed, TrackStream::Banks)),
      widthNoise_(widthRng_, 160.0f, desc.length + G::kRunUp + G::kRunOut + 20.0f),
      slopeNoise_(slopeRng_, 130.0f, desc.length + G::kRunUp + G::kRunOut + 20.0f),
      leftBank_(banksRng_, 90.0f, desc.length + G::kRunUp + G::kRunOut + 20.0f),
      rightBank_(banksRng_, 90.0f, desc.length + G::kRunUp + G::kRunOut + 20.0f),
      length_(desc.length),
      zMin_(-G::kRunUp - 10.0f),
      zMax_(desc.length + G::kRunOut) {
    finishWidth_ = std::clamp(34.0f, desc.widthMin, desc.widthMax);
}

float TrackShape::HalfWidth(float z) const {
    const float L = length_;
    z = std::max(z, 0.0f);  // the run-up behind the start keeps the start's width
    float w = description_.widthMin +
              (description_.widthMax - description_.widthMin) * widthNoise_.At(z - zMin_);
    // The corridor settles to one width for the finish ramps and the plate field.
    float t = SmoothStep(L - 120.0f, L - 60.0f, z);
    return 0.5f * (w + (finishWidth_ - w) * t);
}

float TrackShape::Descent(float z) const {
    const float L = length_;
    float angle = description_.slope * (1.0f + 0.35f * (slopeNoise_.At(z - zMin_) * 2.0f - 1.0f));
    angle = std::max(angle, 3.0f);
    angle *= 1.0f - SmoothStep(L - 80.0f, L - G::kFinishFlat, z);
    float rise = SmoothStep(L + G::kFieldLength, L + G::kFieldLength + 15.0f, z);
    angle = angle * (1.0f - rise) - 18.0f * rise;
    return std::tan(angle * Deg2Rad);
}

float TrackShape::Calm(float z) const {
    return 1.0f - SmoothStep(length_ - 60.0f, length_ - 40.0f, z);
}

float TrackShape::LeftBank(float z) const {
    return description_.bankHeight * (0.75f + 0.5f * leftBank_.At(z - zMin_));
}

float TrackShape::RightBank(float z) const {
    return description_.bankHeight * (0.75f + 0.5f * rightBank_.At(z - zMin_));
}

float TrackShape::FeatureEnd() const {
    return length_ - G::kFinishStraight - 10.0f;
}

}  // namespace fw::content
