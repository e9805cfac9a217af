#pragma once
#include "platform/component.h"

namespace fw {

// Marks the bicycle body that falls after a crash in a bicycle rig; the rig finds its parts by
// these markers.
class PlayerBicyleVehicleDie final : public engine::Component {};

}  // namespace fw
