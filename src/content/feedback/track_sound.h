#pragma once
// The sound and vibration of a track scene, and the main scene's sound player: the listener on
// the track camera, the track's mixer with its audio manager, the vibration front end, the
// rider's rolling, air, landing, fall, knock and ramp emitters riding with the ride sphere, the
// ambient wind, the finish and finish plate sounds at the finish, and lightning with thunder on
// tracks whose palette is dark or stormy.
#include "content/track/track_scene_builder.h"

namespace fw::engine {
class Scene;
}

namespace fw::content {

// Name of the track mixer's exposed volume parameter.
inline constexpr const char* kTrackVolumeParameter = "TrackVolume";

// Whether a palette's weather brings lightning.
bool PaletteHasLightning(const std::string& paletteName);

// Adds the sound and vibration components to a built track (after the player rig's decorator,
// whose ride sphere the rider's emitters ride with).
void DecorateTrackWithSound(engine::Scene& scene, const TrackLayout& layout,
                            TrackSceneObjects& track);
// Adds the decorator to the track scene builder; call once, after RegisterPlayerRig.
void RegisterTrackSound();

// The main scene's global sound player, starting the background music.
void MakeSoundPlayer();

}  // namespace fw::content
