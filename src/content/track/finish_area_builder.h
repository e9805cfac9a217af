#pragma once
// The finish area of a track: the finish zone on the finish line and the gate before it, and,
// unless the track has none, the two finish ramps side by side and the four plate layouts on the
// level field beyond the line, the plates paying more the further out they lie.
#include "content/track/track_description.h"
#include "content/track/track_layout.h"
#include "content/track/track_shape.h"
#include "content/track/track_terrain.h"

namespace fw::content {

class FinishAreaBuilder {
public:
    // Keeps references to the track data, its shape and its terrain.
    FinishAreaBuilder(const TrackDescription& description, const TrackShape& shape,
                      const TrackTerrain& terrain)
        : description_(description), shape_(shape), terrain_(terrain) {}

    // Fills layout.finish.
    void BuildFinish(TrackLayout& layout) const;

private:
    const TrackDescription& description_;
    const TrackShape& shape_;
    const TrackTerrain& terrain_;
};

}  // namespace fw::content
