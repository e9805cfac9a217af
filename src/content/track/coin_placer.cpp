/*
 * Scatters groups of five coins along the corridor by trial: a group gets up to 40 random starts
 * and sides, and is left out if none fits. Ramps and obstacles must already be in the occupancy,
 * which is only read here; groups keep apart through a local list of their z ranges.
 */
#include "content/track/coin_placer.h"

#include "content/track/track_noise.h"

#include <utility>
#include <vector>

namespace fw::content {

using engine::Vector3;
using engine::Xorshift128;

void CoinPlacer::PlaceCoins(TrackLayout& layout) const {
    float lo = shape_.FeatureStart(), hi = shape_.FeatureEnd() - 20.0f;
    if (description_.coinGroups <= 0 || hi <= lo) return;
    Xorshift128 rng = MakeTrackStream(description_.seed, TrackStream::Coins);
    const int perGroup = 5;
    const float spacing = 3.5f;
    std::vector<std::pair<float, float>> taken;  // z ranges of the groups placed
    for (int g = 0; g < description_.coinGroups; ++g) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            float z = rng.Range(lo, hi);
            float zEnd = z + spacing * static_cast<float>(perGroup - 1);
            float choice = rng.value();
            float offset = choice < 0.5f ? 0.0f : (choice < 0.75f ? -6.0f : 6.0f);
            bool free = true;
            for (auto [a, b] : taken)
                if (z < b + 10.0f && zEnd > a - 10.0f) free = false;
            // A group is 14 m long, so with a ramp at z = 100 it has to start at 71 or before, or
            // at 130 or beyond.
            for (float rz : occupancy_.RampZ())
                if (z < rz + 30.0f && zEnd > rz - 15.0f) free = false;
            if (!free) continue;
            std::vector<Vector3> group;
            for (int c = 0; c < perGroup && free; ++c) {
                float cz = z + spacing * static_cast<float>(c);
                Vector3 p = terrain_.AcrossAt(cz, offset) + Vector3(0.0f, 1.0f, 0.0f);
                if (!occupancy_.Clear(p.x, p.z, 1.5f)) free = false;
                group.push_back(p);
            }
            if (!free) continue;
            // Coins reach the layout only after all five have passed, so a rejected try leaves no
            // partial group.
            layout.coins.insert(layout.coins.end(), group.begin(), group.end());
            taken.emplace_back(z, zEnd);
            break;
        }
    }
}

}  // namespace fw::content
