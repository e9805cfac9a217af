#pragma once
// The collision layers of the ride and who meets whom. Track objects keep the layers of
// TrackLayers; the player's rig, the ride sphere, wrecks and claimed plates use these.
#include "content/track/track_tags.h"

namespace fw::content {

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
// The ride sphere while invulnerable after a revive: the same, except that it passes through
// trees and dangers.
inline constexpr int kInvulSphere = 18;
// A finish plate once claimed: it flies off and lands on the ground, through the ride sphere,
// the rig and the trigger zones, so the ride goes on undisturbed.
inline constexpr int kClaimedPlate = 21;
}  // namespace RideLayers

// Puts the ride's rules into the physics world's layer matrix (every other pair keeps colliding).
// Safe to call again; every track build calls it.
void ConfigureRideLayers();

}  // namespace fw::content
