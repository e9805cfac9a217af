#pragma once
// The randomness the track generator draws from: a random stream of its own for every kind of
// feature, so that adding a rock does not move every tree, and smooth noise along the track (a
// lattice of random values eased in between) for the corridor's width, the slope and the banks.
#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fw::content {

// The streams by feature. The values seed the streams: changing one changes every track.
enum class TrackStream : std::uint32_t {
    Curves = 1,
    Width = 2,
    Slope = 3,
    Banks = 4,
    Relief = 5,
    Ramps = 6,
    Obstacles = 7,
    Shake = 8,
    Coins = 9,
    Forest = 10,
    Lining = 11,
    Landmarks = 12,
    Look = 13,
};

// The generator of one feature's stream for a track's seed.
engine::Xorshift128 MakeTrackStream(std::uint32_t seed, TrackStream stream);

// 0 below 0, 1 above 1, eased in between.
inline float Smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// Smooth01 of where x lies from a to b.
inline float SmoothStep(float a, float b, float x) {
    return Smooth01((x - a) / (b - a));
}

// Smooth random variation along one axis: values in [0, 1] on a lattice, eased in between.
class Noise1D {
public:
    // spacing and extent in metres; draws the lattice's values from rng.
    Noise1D(engine::Xorshift128& rng, float spacing, float extent);
    // t in metres from the start of the range the lattice covers.
    float At(float t) const {
        float f = std::max(t, 0.0f) / spacing_;
        int i = std::min(static_cast<int>(f), static_cast<int>(values_.size()) - 2);
        float a = values_[static_cast<std::size_t>(i)],
              b = values_[static_cast<std::size_t>(i) + 1];
        return a + (b - a) * Smooth01(f - static_cast<float>(i));
    }

private:
    float spacing_;
    std::vector<float> values_;
};

}  // namespace fw::content
