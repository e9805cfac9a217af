#pragma once
// The forest of a track: a row of trees lining each edge of the corridor (with room for the
// posts of the start and finish arches), and the forest over the banks and the hills beyond,
// denser near the corridor. The trees within reach of a ride are solid.
#include "content/track/track_description.h"
#include "content/track/track_layout.h"
#include "content/track/track_shape.h"
#include "content/track/track_terrain.h"
#include "platform/random.h"

namespace fw::content {

class ForestPlacer {
public:
    // Keeps references to all three.
    ForestPlacer(const TrackDescription& description, const TrackShape& shape,
                 const TrackTerrain& terrain)
        : description_(description), shape_(shape), terrain_(terrain) {}

    void PlaceLiningTrees(TrackLayout& layout) const;
    void PlaceForest(TrackLayout& layout) const;

private:
    // A tree of the layout's palette on the ground at x, z; across and hw as
    // TrackTerrain::AcrossOf gives them.
    TreePlacement MakeTree(engine::Xorshift128& rng, const TrackLayout& layout, float x, float z,
                           float across, float hw) const;

    const TrackDescription& description_;
    const TrackShape& shape_;
    const TrackTerrain& terrain_;
};

}  // namespace fw::content
