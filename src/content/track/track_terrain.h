#pragma once
// A track's ground: builds the terrain's height grid from the track's shape (the corridor
// lying in a shallow dish between rising banks, relief growing away from the riding surface),
// then answers where the ground is for everything placed on it, in world metres.
#include "content/track/track_layout.h"
#include "content/track/track_shape.h"
#include "platform/mathf.h"

#include <cstdint>
#include <vector>

namespace fw::content {

class TrackTerrain {
public:
    // Fills grid with the terrain of the shape, its relief drawn from the seed. Keeps references
    // to shape and grid, which must outlive it.
    TrackTerrain(const TrackShape& shape, std::uint32_t seed, TerrainGrid& grid);

    const TerrainGrid& Grid() const { return grid_; }
    // The ground under a world position.
    engine::Vector3 Ground(float x, float z) const;
    // A point on the ground offset across the corridor (+ to the right) from the racing line at z.
    engine::Vector3 AcrossAt(float z, float offset) const;
    // Downhill tilt of the ground along the line at z, in degrees.
    float PitchAt(float z) const;
    // Where a ground position lies across the corridor (signed, + to the right), from the
    // terrain's rows; halfWidth gets the corridor's half width there.
    float AcrossOf(float x, float z, float& halfWidth) const;

private:
    void Build(std::uint32_t seed);

    const TrackShape& shape_;
    TerrainGrid& grid_;
    // Per terrain row: the corridor's middle, the cosine of its heading and its half width.
    std::vector<float> rowX_, rowCos_, rowHalf_;
};

}  // namespace fw::content
