#pragma once
#include "platform/component.h"

namespace fw {

// Marks the crown shown while the player leads the race in a bicycle rig; the rig finds its parts
// by these markers.
class PlayerBicycleLeaderCrown final : public engine::Component {};

}  // namespace fw
