#include "content/player_rig/ride_layers.h"

#include "platform/physics/layer_matrix.h"
#include "platform/physics/physics.h"

#include <initializer_list>

namespace fw::content {

namespace {

void Ignore(int layer, std::initializer_list<int> others) {
    for (int other : others) physics::Physics::IgnoreLayerCollision(layer, other, true);
}

}  // namespace

void ConfigureRideLayers() {
    using namespace RideLayers;
    const int terrain = TrackLayers::kTerrain;
    const int trigger = TrackLayers::kTrigger;
    const int coin = TrackLayers::kCoin;
    const int plate = TrackLayers::kFinishPlate;

    // Both spheres collide with everything on the track (terrain, triggers, ramps, trees, coins,
    // dangers, plates); the invulnerable one passes through trees and dangers.
    Ignore(kInvulSphere, {TrackLayers::kTree, TrackLayers::kDanger});
    // The rig is carried by the ride sphere: nothing of the track's ground or zones touches it.
    Ignore(kRig, {terrain, trigger, TrackLayers::kRamp, coin, plate, kRig, kWreck, kPlayerSphere,
                  kInvulSphere, kClaimedPlate});
    // Wrecks lie where they fall without getting in the ride's way.
    Ignore(kWreck, {trigger, coin, kPlayerSphere, kInvulSphere, kClaimedPlate});
    // A claimed plate is scenery on its way to the ground.
    Ignore(kClaimedPlate, {trigger, coin, kPlayerSphere, kInvulSphere});
    // A rival rides its recorded path through the scenery: it meets only the player's rig
    // (trigger entry) and thrown wrecks (collision). Trees and dangers would knock it off only
    // if it were simulated, and the recorded paths keep clear of them anyway.
    for (int layer = 0; layer < physics::LayerMatrix::kLayerCount; ++layer)
        if (layer != kRig && layer != kWreck) physics::Physics::IgnoreLayerCollision(kRival, layer);
}

}  // namespace fw::content
