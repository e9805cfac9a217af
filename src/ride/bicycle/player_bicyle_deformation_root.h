#pragma once
#include "platform/component.h"

namespace fw {

// Marks the root bone of the rider body (what the camera watches after a crash) in a bicycle rig;
// the rig finds its parts by these markers.
class PlayerBicyleDeformationRoot final : public engine::Component {};

}  // namespace fw
