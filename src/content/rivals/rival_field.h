#pragma once
// The rivals of a regular track scene (Track_01 to Track_20; the bonus and the test track have
// none), added by a track scene decorator after the player's rig:
//
//   "RivalTitles"     EnemyTitlesDictionary with the shipped name records
//   "LevelPaths"      LevelPaths: the track data's "paths" values and every path file in
//                     assets/paths/<TrackScene>/, in file name order
//   "RivalPools"      DieVehiclePool (8 Gorod and 8 BMX wreck bicycles) and DieEnemyPool (10
//                     ragdolls), all parked far above the track
//   "Rivals"          the active container the rivals are created under
//   "WayPathLoaderMover"  the path mover over the rival templates
#include <string>
#include <vector>

namespace fw::engine {
class GameObject;
}

namespace fw::content {

struct TrackLayout;
struct TrackSceneObjects;

inline constexpr int kRivalGorodWrecks = 8;
inline constexpr int kRivalBmxWrecks = 8;
inline constexpr int kRivalBodies = 10;

// Whether a track scene gets rivals: the regular tracks "Track_01" to "Track_20".
bool IsRegularTrack(const std::string& sceneName);
// Resource paths of the recorded rides of a track scene, sorted by file name.
std::vector<std::string> RivalPathFiles(const std::string& sceneName);

// Puts the rivals' objects into a built regular track (nothing on other tracks).
void DecorateTrackWithRivals(const TrackLayout& layout, TrackSceneObjects& track);

// While set, tracks are built without rivals (a ride recorded for a path file rides alone).
void SetRivalsSuppressed(bool suppressed);

// Registers the rival templates and adds the decorator to the track scene builder; call once,
// after the player's rig.
void RegisterRivals();

}  // namespace fw::content
