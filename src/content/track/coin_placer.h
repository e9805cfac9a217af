#pragma once
// The coins of a track: groups of five pick-ups down the corridor, on the racing line or a
// little to one side of it, kept apart from each other, from the ramps and from the obstacles.
#include "content/track/corridor_occupancy.h"
#include "content/track/track_description.h"
#include "content/track/track_layout.h"
#include "content/track/track_shape.h"
#include "content/track/track_terrain.h"

namespace fw::content {

class CoinPlacer {
public:
    // Keeps references to all four.
    CoinPlacer(const TrackDescription& description, const TrackShape& shape,
               const TrackTerrain& terrain, const CorridorOccupancy& occupancy)
        : description_(description), shape_(shape), terrain_(terrain), occupancy_(occupancy) {}

    void PlaceCoins(TrackLayout& layout) const;

private:
    const TrackDescription& description_;
    const TrackShape& shape_;
    const TrackTerrain& terrain_;
    const CorridorOccupancy& occupancy_;
};

}  // namespace fw::content
