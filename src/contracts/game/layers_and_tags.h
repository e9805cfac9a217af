#pragma once
// The scene tags and collision layers the game tests and sets, in one place. The track builder
// tags and layers what it makes with these; the ride, the rivals and the finish test them; the
// rig and the ride sphere switch between the ride's layers.
//
// The chase camera draws layers 8, 9, 10, 13 and 15 up to 300 m and 11, 12 and 14 up to 100 m;
// layers 10, 14, 15, 16, 18 and 21 belong to the player's rig, thrown wrecks, the ride sphere,
// the rivals and claimed plates, so no track object uses them.

namespace fw {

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
// The root of the player's rig.
inline constexpr const char* kPlayer = "Player";
// A rival's wreck and body thrown by the player's own touch: what they hit in turn is knocked
// off too (the wrecks of that second knock-off are untagged, so the chain ends there).
inline constexpr const char* kKilledByPlayer = "KilledByPlayer";
// The tag of every object nobody tagged.
inline constexpr const char* kUntagged = "Untagged";
}  // namespace TrackTags

// Layers of the objects a track scene is made of.
namespace TrackLayers {
inline constexpr int kTerrain = 0;
inline constexpr int kTrigger = 2;       // trigger zones: never drawn, touched by the ride sphere
inline constexpr int kRamp = 8;          // ramps and the finish structures, seen from afar
inline constexpr int kTree = 9;          // the forest, seen from afar
inline constexpr int kCoin = 11;         // small pick-ups, drawn near only
inline constexpr int kDanger = 12;       // rocks and logs, drawn near only
inline constexpr int kFinishPlate = 13;  // the plate field, seen from the finish ramp
}  // namespace TrackLayers

// Layers of the ride: the player's rig, the ride sphere, wrecks and claimed plates.
namespace RideLayers {
// The player's bicycle rigs and rider: carried by the ride, so they neither stand on the terrain
// nor push the ride sphere; they still meet trees and dangers (the front-wheel sensor) and the
// rivals' trigger volumes (a touch by the player knocks a rival off).
inline constexpr int kRig = 10;
// Thrown wrecks and ragdolls (the rivals' and the player's own after a crash): they fall onto the
// terrain, ramps and obstacles and pile up on each other, but never trip the ride sphere, never
// touch the carried rig and never enter trigger zones or coins.
inline constexpr int kWreck = 14;
// The ride sphere: rolls on terrain, ramps and plates, hits trees and dangers, enters triggers
// and picks up coins.
inline constexpr int kPlayerSphere = 15;
// The rivals' bicycles: they ride their recorded paths through everything, meeting only the
// player's rig (its touch knocks them off) and thrown wrecks (which knock them off in turn).
inline constexpr int kRival = 16;
// The ride sphere while invulnerable after a revive: the same, except that it passes through
// trees and dangers.
inline constexpr int kInvulSphere = 18;
// A finish plate once claimed: it flies off and lands on the ground, through the ride sphere,
// the rig and the trigger zones, so the ride goes on undisturbed.
inline constexpr int kClaimedPlate = 21;
}  // namespace RideLayers

}  // namespace fw
