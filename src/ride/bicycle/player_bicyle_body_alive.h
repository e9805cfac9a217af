#pragma once
#include "platform/component.h"

namespace fw {

// Marks the live rider model in a bicycle rig; the rig finds its parts by these markers.
class PlayerBicyleBodyAlive final : public engine::Component {};

}  // namespace fw
