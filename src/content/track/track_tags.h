#pragma once
// Tags and collision layers of the objects a track scene is made of. The ride, the rivals and the
// finish test these tags; the layers decide what collides and how far the camera draws it.

namespace fw::content {

namespace TrackTags {
inline constexpr const char* kTerrain = "Terrain";
inline constexpr const char* kTree = "Tree";
inline constexpr const char* kDanger = "Danger";
inline constexpr const char* kRamp = "Ramp";
inline constexpr const char* kRockShake = "RockShake";
inline constexpr const char* kFinishPlate = "FinishPlate";
inline constexpr const char* kFinishZone = "FinishZone";
inline constexpr const char* kFinishGateTrigger = "FinishGateTrigger";
inline constexpr const char* kPlayerStartPosition = "PlayerStartPosition";
inline constexpr const char* kPlayerStartPositionFast = "PlayerStartPositionFast";
inline constexpr const char* kMainCamera = "MainCamera";
}  // namespace TrackTags

// The chase camera draws layers 8, 9, 10, 13 and 15 up to 300 m and 11, 12 and 14 up to 100 m;
// layers 10, 14, 15, 18 and 21 belong to the player's rig, thrown wrecks, the ride sphere and
// claimed plates, so no track object uses them.
namespace TrackLayers {
inline constexpr int kTerrain = 0;
inline constexpr int kTrigger = 2;       // trigger zones: never drawn, touched by the ride sphere
inline constexpr int kRamp = 8;          // ramps and the finish structures, seen from afar
inline constexpr int kTree = 9;          // the forest, seen from afar
inline constexpr int kCoin = 11;         // small pick-ups, drawn near only
inline constexpr int kDanger = 12;       // rocks and logs, drawn near only
inline constexpr int kFinishPlate = 13;  // the plate field, seen from the finish ramp
}  // namespace TrackLayers

}  // namespace fw::content
