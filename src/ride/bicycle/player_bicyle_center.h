#pragma once
#include "platform/component.h"

namespace fw {

// Marks the centre of the vehicle in a bicycle rig; the rig finds its parts by these markers.
class PlayerBicyleCenter final : public engine::Component {};

}  // namespace fw
