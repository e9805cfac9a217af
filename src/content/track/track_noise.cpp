#include "content/track/track_noise.h"

namespace fw::content {

engine::Xorshift128 MakeTrackStream(std::uint32_t seed, TrackStream stream) {
    engine::Xorshift128 rng(seed * 0x9E3779B1u ^
                            (static_cast<std::uint32_t>(stream) * 0x85EBCA77u));
    // The first outputs of a freshly seeded xorshift still resemble the seed.
    for (int i = 0; i < 8; ++i) rng.NextUInt();
    return rng;
}

Noise1D::Noise1D(engine::Xorshift128& rng, float spacing, float extent) : spacing_(spacing) {
    int count = static_cast<int>(std::ceil(extent / spacing)) + 3;
    values_.resize(static_cast<std::size_t>(count));
    for (float& v : values_) v = rng.value();
}

}  // namespace fw::content
