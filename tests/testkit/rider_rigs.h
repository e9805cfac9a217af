#pragma once
// The rider on the game's own bicycle rigs, as a track holds them, with stand-ins for the ride
// sphere and the player system: for the tests of what the rigs do when ridden, crashed and
// restored. It needs the rig builders of the content, so it lives apart from the ride's fakes.
#include "contracts/game/cycle_id.h"
#include "platform/game_object.h"
#include "ride/bicycle/bicycle.h"
#include "ride/player/player.h"
#include "testkit/ride_fakes.h"

#include <vector>

namespace fw::testing {

// "PlayerRig" (FakePlayerSystem) with "Sphere" (FakeTrackSphere) and "Player" (the real rider),
// one player bicycle rig per type below the rider.
struct RiderWithRigs {
    engine::GameObject* root = nullptr;
    FakePlayerSystem* system = nullptr;
    FakeTrackSphere* sphere = nullptr;
    Player* player = nullptr;
    std::vector<Bicycle*> rigs;  // in the order of the types
};

// Only the first rig is shown unless allShown; everything wakes together, as in a loaded track.
RiderWithRigs BuildRiderWithRigs(const std::vector<CycleId>& types, bool allShown = false);

}  // namespace fw::testing
