#include "content/track/track_generator.h"

#include "content/track/coin_placer.h"
#include "content/track/corridor_features.h"
#include "content/track/corridor_occupancy.h"
#include "content/track/course_markings.h"
#include "content/track/finish_area_builder.h"
#include "content/track/forest_placer.h"
#include "content/track/landmark_placer.h"
#include "content/track/track_shape.h"
#include "content/track/track_terrain.h"

namespace fw::content {

TrackLayout TrackGenerator::Generate(const TrackDescription& desc) {
    TrackLayout layout;
    layout.sceneName = desc.sceneName;
    layout.isBonusTrack = desc.isBonusTrack;
    layout.seed = desc.seed;
    const TrackPalette* palette = TrackPalette::Find(desc.palette);
    if (!palette) palette = TrackPalette::Find(TrackPalette::kDefaultName);
    layout.palette = *palette;
    layout.tuning = desc.tuning;
    layout.paths = desc.paths;
    if (!desc.valid) return layout;

    const TrackShape shape(desc);
    layout.startZ = 0.0f;
    layout.finishZ = shape.Length();
    const TrackTerrain terrain(shape, desc.seed, layout.terrain);

    const CourseMarkings markings(shape, terrain);
    markings.BuildRacingLine(layout);
    markings.BuildMarkersAndView(layout);
    FinishAreaBuilder(desc, shape, terrain).BuildFinish(layout);

    // The order matters where features take up room: obstacles keep clear of the ramps, coins
    // of both.
    CorridorOccupancy occupancy;
    CorridorFeatures features(desc, shape, terrain, occupancy);
    features.PlaceRamps(layout);
    features.PlaceCorridorObstacles(layout);
    features.PlaceShakeZones(layout);
    CoinPlacer(desc, shape, terrain, occupancy).PlaceCoins(layout);
    markings.PlaceEdgePoles(layout);

    const ForestPlacer forest(desc, shape, terrain);
    forest.PlaceLiningTrees(layout);
    forest.PlaceForest(layout);

    // Last: the eye's objects take nothing from the ride's.
    const LandmarkPlacer landmarks(desc, shape, terrain);
    landmarks.PlaceBoardsAndLamps(layout);
    landmarks.PlaceLandmarks(layout);
    // Tracks of one palette still see the sun from their own side.
    layout.light.eulerAngles.y += static_cast<float>(static_cast<int>(desc.seed % 7u) - 3) * 14.0f;
    return layout;
}

}  // namespace fw::content
