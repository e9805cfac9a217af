/*
 * Fills a track layout with trees, in two passes that append to the same list. One walks along
 * both corridor edges, the other sweeps a jittered grid over the terrain and thins it by distance
 * from the corridor. Each pass opens a random stream of its own from the track's seed, so neither
 * shifts the other's draws, and both leave the layout alone at zero density.
 */
#include "content/track/forest_placer.h"

#include "content/track/track_generator.h"
#include "content/track/track_noise.h"

#include <algorithm>
#include <cmath>

namespace fw::content {

using engine::Vector3;
using engine::Xorshift128;
using G = TrackGenerator;

TreePlacement ForestPlacer::MakeTree(Xorshift128& rng, const TrackLayout& layout, float x, float z,
                                     float across, float hw) const {
    TreePlacement t;
    // Draws come in a fixed order; inserting or moving one changes the later trees of the pass for
    // the same seed.
    t.pine = rng.value() < layout.palette.pineShare;
    t.height = t.pine ? rng.Range(6.5f, 13.0f) : rng.Range(5.0f, 9.0f);
    t.crownRadius = t.height * (t.pine ? 0.26f : 0.36f);
    t.trunkRadius = rng.Range(0.2f, 0.34f);
    t.shade = rng.Range(0, static_cast<int>(layout.palette.foliage.size()));
    t.position = terrain_.Ground(x, z);
    t.position.y -= 0.3f;  // no gap opens under the trunk on a slope
    t.solid = std::fabs(across) < hw + G::kBankWidth + 6.0f;
    return t;
}

void ForestPlacer::PlaceLiningTrees(TrackLayout& layout) const {
    const float L = shape_.Length();
    if (description_.treeDensity <= 0.0f) return;
    Xorshift128 rng = MakeTrackStream(description_.seed, TrackStream::Lining);
    float gateZ = L - G::kGateDistance, bannerZ = std::min(G::kBannerDistance, 0.5f * L);
    for (float side : {-1.0f, 1.0f}) {
        float z = shape_.ZMin() + 4.0f;
        while (z < shape_.ZMax() - 4.0f) {
            // Density 0.5 doubles the step to 8 to 14 m; above 1 it stays 4 to 7 m, and below 0.3
            // it grows no further.
            z += rng.Range(4.0f, 7.0f) / std::min(1.0f, std::max(description_.treeDensity, 0.3f));
            // Room for the posts of the arches over the start and the finish gate.
            if (std::fabs(z - gateZ) < 5.0f || std::fabs(z - bannerZ) < 5.0f) continue;
            float offset = side * (shape_.HalfWidth(z) + rng.Range(1.2f, 4.0f));
            Vector3 p = terrain_.AcrossAt(z, offset);
            if (!terrain_.Grid().Contains(p.x, p.z)) continue;
            float hw;
            float across = terrain_.AcrossOf(p.x, p.z, hw);
            layout.trees.push_back(MakeTree(rng, layout, p.x, p.z, across, hw));
        }
    }
}

void ForestPlacer::PlaceForest(TrackLayout& layout) const {
    if (description_.treeDensity <= 0.0f) return;
    Xorshift128 rng = MakeTrackStream(description_.seed, TrackStream::Forest);
    // The cell's area is 49 / density, so the number of cells follows the density: 7 m cells at 1,
    // about 4.95 m at 2.
    float cell = 7.0f / std::sqrt(description_.treeDensity);
    Vector3 size = terrain_.Grid().Size();
    float x0 = terrain_.Grid().origin.x, z0 = terrain_.Grid().origin.z;
    int nx = static_cast<int>(size.x / cell), nz = static_cast<int>(size.z / cell);
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            float x = x0 + (static_cast<float>(i) + rng.value()) * cell;
            float z = z0 + (static_cast<float>(j) + rng.value()) * cell;
            // Drawn before the tests, so a rejected cell uses three numbers whichever test rejects
            // it.
            float keep = rng.value();
            if (x < x0 + 2.0f || x > x0 + size.x - 2.0f || z < z0 + 2.0f || z > z0 + size.z - 2.0f)
                continue;
            float hw;
            float across = terrain_.AcrossOf(x, z, hw);
            float a = std::fabs(across);
            if (a < hw + 4.5f) continue;  // the corridor and the lining row
            float chance = a < hw + G::kBankWidth + 20.0f ? 0.9f : 0.6f;
            if (keep > chance) continue;
            layout.trees.push_back(MakeTree(rng, layout, x, z, across, hw));
        }
    }
}

}  // namespace fw::content
