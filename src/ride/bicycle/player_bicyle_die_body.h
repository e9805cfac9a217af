#pragma once
#include "platform/component.h"

namespace fw {

// Marks the rider body shown after a crash in a bicycle rig; the rig finds its parts by these
// markers.
class PlayerBicyleDieBody final : public engine::Component {};

}  // namespace fw
