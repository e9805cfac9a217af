#pragma once
#include "platform/component.h"

namespace fw {

// Marks the ragdoll body that gets the push at a crash in a bicycle rig; the rig finds its parts by
// these markers.
class PlayerBicyleSpineRigidbody final : public engine::Component {};

}  // namespace fw
