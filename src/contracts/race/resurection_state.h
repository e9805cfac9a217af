#pragma once
// What a revive needs across the track reload it causes: whether one is under way and where the
// player crashed. Class-wide, so it outlives the track scene; the recovery components write it
// and the ride sphere, the rider and the camera read it and clear it once the player is placed.
#include "platform/mathf.h"

namespace fw {

class ResurectionState {
public:
    // Set by the level controller's revive before the track is reloaded; cleared by the ride
    // sphere once it has placed the player.
    static inline bool IsResurrectionRequired = false;
    // The front-wheel position of the last crash; zero when nothing is stored.
    static inline engine::Vector3 PlayerPosition{0.0f};
};

}  // namespace fw
