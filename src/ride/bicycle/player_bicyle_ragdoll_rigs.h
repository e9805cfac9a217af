#pragma once
#include "platform/component.h"

namespace fw {

// Marks the ragdoll bones, hidden while the rider is alive in a bicycle rig; the rig finds its
// parts by these markers.
class PlayerBicyleRagdollRigs final : public engine::Component {};

}  // namespace fw
