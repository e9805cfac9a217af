#pragma once
// What marks out a track's course on its terrain: the racing line down the middle of the
// corridor, the start markers, the start banner and the poles along the corridor's edges, with
// the track camera's view of the start and the palette's light and sky.
#include "content/track/track_layout.h"
#include "content/track/track_shape.h"
#include "content/track/track_terrain.h"

namespace fw::content {

class CourseMarkings {
public:
    // Keeps references to shape and terrain.
    CourseMarkings(const TrackShape& shape, const TrackTerrain& terrain)
        : shape_(shape), terrain_(terrain) {}

    // Samples from the start marker to the finish line, every TrackGenerator::kLineStep metres.
    void BuildRacingLine(TrackLayout& layout) const;
    // The start markers and banner, the camera, and the light and sky of layout's palette.
    void BuildMarkersAndView(TrackLayout& layout) const;
    void PlaceEdgePoles(TrackLayout& layout) const;

private:
    const TrackShape& shape_;
    const TrackTerrain& terrain_;
};

}  // namespace fw::content
