#pragma once
// Who meets whom among the ride's collision layers (RideLayers) and the track's (TrackLayers).
#include "contracts/game/layers_and_tags.h"

namespace fw::content {

// Puts the ride's rules into the physics world's layer matrix (every other pair keeps colliding).
// Safe to call again; every track build calls it.
void ConfigureRideLayers();

}  // namespace fw::content
