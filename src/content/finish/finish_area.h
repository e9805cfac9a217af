#pragma once
// The finish, the money and the coins of every track scene: the finish group's two points, the
// plates with their numbers, the container and the layout choice, the ramp swap, the finish
// arrow over the rider, the spinning coins with their counter and the burst of money at a
// knock-off. Runs as a track decorator after the player's rig.
#include "content/track/track_scene_builder.h"

namespace fw::content {

void DecorateTrackWithFinish(engine::Scene& scene, const TrackLayout& layout,
                             TrackSceneObjects& track);
// Adds the decorator to every track built afterwards.
void RegisterFinishArea();

// The knock-off money of the main scene; made before the profile, which keeps the total and
// finds the money system when it is enabled.
void MakeMoneySystem();
// The other long-lived services of the finish and the standing in the main scene: the bonus
// reward counter, the finish-coins system (after the wallet and the reward counter, which it
// finds at its creation), the leader controller and the knock-off counter.
void MakeFinishServices();

}  // namespace fw::content
