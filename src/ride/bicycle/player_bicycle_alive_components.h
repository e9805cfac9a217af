#pragma once
#include "platform/component.h"

namespace fw {

// Marks the root of the bicycle parts shown only while the rider is alive in a bicycle rig; the rig
// finds its parts by these markers.
class PlayerBicycleAliveComponents final : public engine::Component {};

}  // namespace fw
