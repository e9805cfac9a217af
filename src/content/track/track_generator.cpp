/*
 * Fills a track layout from its description in one pass. Shape and terrain come first, since the
 * placing steps are handed both; markings, finish, obstacles, coins, forest and landmarks then
 * write into the same layout. One occupancy object goes to the corridor features and then to the
 * coin placer, which is how coins learn what room is taken. The look comes last because it
 * rewrites trees, light, sky and palette colours already in the layout.
 */
#include "content/track/track_generator.h"

#include "content/track/coin_placer.h"
#include "content/track/corridor_features.h"
#include "content/track/corridor_occupancy.h"
#include "content/track/course_markings.h"
#include "content/track/finish_area_builder.h"
#include "content/track/forest_placer.h"
#include "content/track/landmark_placer.h"
#include "content/track/track_noise.h"
#include "content/track/track_shape.h"
#include "content/track/track_terrain.h"

namespace fw::content {

TrackLayout TrackGenerator::Generate(const TrackDescription& desc) {
    TrackLayout layout;
    layout.sceneName = desc.sceneName;
    layout.isBonusTrack = desc.isBonusTrack;
    layout.seed = desc.seed;
    // An unknown palette name falls back to the default, so kDefaultName must always name an
    // existing palette.
    const TrackPalette* palette = TrackPalette::Find(desc.palette);
    if (!palette) palette = TrackPalette::Find(TrackPalette::kDefaultName);
    layout.palette = *palette;
    layout.tuning = desc.tuning;
    layout.paths = desc.paths;
    // An invalid description still passes on its name, seed, palette, tuning and paths; only the
    // building steps are skipped, so the terrain stays empty.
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
    ApplyLook(desc.look, desc.seed, layout);
    return layout;
}

// Call it once per layout: fog distances are multiplied, the sun's turn is added and tints are
// blended into the current values, so a second call would shift them again.
void TrackGenerator::ApplyLook(const TrackLook& look, std::uint32_t seed, TrackLayout& layout) {
    using Style = TrackPalette::TreeStyle;
    if (look.trees == "cones") layout.palette.treeStyle = Style::Cones;
    if (look.trees == "tiers") layout.palette.treeStyle = Style::Tiers;
    if (look.trees == "slender") layout.palette.treeStyle = Style::Slender;
    // The far forest thins out; the trees within the ride's reach all stay.
    if (look.forest < 1.0f) {
        engine::Xorshift128 rng = MakeTrackStream(seed, TrackStream::Look);
        std::erase_if(layout.trees, [&](const TreePlacement& t) {
            // Drawn before the solid test, so each tree uses up one number and its draw depends
            // only on its place in the list. Raising forest from 0.3 to 0.6 therefore keeps the
            // earlier trees and adds those drawn from 0.3 up to 0.6.
            const float draw = rng.value();
            return !t.solid && draw >= look.forest;
        });
    }
    // Without a set sun only the yaw changes, in seven steps from -42 to +42 degrees: seed 1 gives
    // (1 - 3) * 14 = -28.
    if (look.sunSet) {
        layout.light.eulerAngles = {look.sunElevation, look.sunAzimuth, 0.0f};
    } else {
        // Tracks of one palette still see the sun from their own side.
        layout.light.eulerAngles.y += static_cast<float>(static_cast<int>(seed % 7u) - 3) * 14.0f;
    }
    layout.sky.fogStart *= look.fog;
    layout.sky.fogEnd *= look.fog;
    if (look.tinted) {
        // The horizon takes the full amount, fog and top less: 0.5 blends them by 0.5, 0.4 and
        // 0.3.
        const float k = look.skyTintAmount;
        layout.sky.top = engine::Color::Lerp(layout.sky.top, look.skyTint, k * 0.6f);
        layout.sky.horizon = engine::Color::Lerp(layout.sky.horizon, look.skyTint, k);
        layout.sky.fog = engine::Color::Lerp(layout.sky.fog, look.skyTint, k * 0.8f);
    }
    if (look.sunColoured) layout.light.color = look.sunColour;
    if (look.groundTinted) {
        TrackPalette& p = layout.palette;
        for (engine::Color* c :
             {&p.corridor, &p.bank, &p.hill, &p.lane, &p.rut, &p.edge, &p.hollow, &p.cliff})
            *c = engine::Color::Lerp(*c, look.groundTint, look.groundTintAmount);
    }
    if (look.linesColoured) layout.palette.laneLine = look.lines;
}

}  // namespace fw::content
