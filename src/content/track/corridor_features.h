#pragma once
// What stands in a track's riding corridor: the jump ramps on the racing line, the few trees,
// rocks and logs left in the corridor off the line, and the rock shake zones with the boulders
// on the banks above them. Each kind draws from its own random stream, and every placed feature
// takes up its room in the corridor's occupancy.
#include "content/track/corridor_occupancy.h"
#include "content/track/track_description.h"
#include "content/track/track_layout.h"
#include "content/track/track_shape.h"
#include "content/track/track_terrain.h"
#include "platform/random.h"

namespace fw::content {

class CorridorFeatures {
public:
    // Keeps references to all four.
    CorridorFeatures(const TrackDescription& description, const TrackShape& shape,
                     const TrackTerrain& terrain, CorridorOccupancy& occupancy)
        : description_(description), shape_(shape), terrain_(terrain), occupancy_(occupancy) {}

    void PlaceRamps(TrackLayout& layout);
    // The trees, rocks and logs left standing in the corridor, in that order.
    void PlaceCorridorObstacles(TrackLayout& layout);
    void PlaceShakeZones(TrackLayout& layout) const;

private:
    // Draws a spot in the corridor off the racing line for an obstacle of the given radius, or
    // nothing when the corridor has no room left.
    bool DrawCorridorSpot(engine::Xorshift128& rng, float radius, float spacing, float& z,
                          float& offset) const;
    // A log lies across one side of the corridor, from near the racing line out to the edge.
    void PlaceLog(TrackLayout& layout, engine::Xorshift128& rng);

    const TrackDescription& description_;
    const TrackShape& shape_;
    const TrackTerrain& terrain_;
    CorridorOccupancy& occupancy_;
};

}  // namespace fw::content
