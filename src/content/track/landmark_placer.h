#pragma once
// What stands beside the course for the eye only: boards at regular distances (they stream past
// and show the speed), the lamps of a lit run, and the landmarks a track's data asks for (a
// line of lift pylons, cabins, bridges over the course, rock outcrops on the hills). None of it
// has a collider and all of it stands outside the corridor (a bridge's deck high above it), so
// the rides do not change. Draws from a random stream of its own, so the rest of the track
// stays where it was.
#include "content/track/track_layout.h"
#include "content/track/track_shape.h"
#include "content/track/track_terrain.h"

namespace fw::content {

class LandmarkPlacer {
public:
    LandmarkPlacer(const TrackDescription& description, const TrackShape& shape,
                   const TrackTerrain& terrain)
        : description_(description), shape_(shape), terrain_(terrain) {}

    void PlaceBoardsAndLamps(TrackLayout& layout) const;
    void PlaceLandmarks(TrackLayout& layout) const;

    static constexpr float kBoardSpacing = 50.0f;  // metres along the course
    static constexpr float kLampSpacing = 30.0f;   // metres, alternating sides
    static constexpr float kPylonSpacing = 45.0f;  // metres between the towers of a lift

private:
    // What stands at the regular distances: the track's choice, else its palette's.
    LandmarkKind TracksideKind(const TrackPalette& palette) const;
    // The ground beside the course at z, offset metres across it, and the heading there.
    LandmarkPlacement At(LandmarkKind kind, float z, float offset, float size) const;

    const TrackDescription& description_;
    const TrackShape& shape_;
    const TrackTerrain& terrain_;
};

}  // namespace fw::content
