#pragma once
// A recorded ride of a track: the points the recorded rider's front wheel passed, a little more
// than the recorder's sample distance apart, and the rider's heading on the stretch that leaves
// each point. The rivals ride these paths; the recorder writes them and the path files hold them.
#include "platform/mathf.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

struct PlayerPathWithRotation {
    // The track scene the ride was recorded in.
    std::string LevelName;
    // World positions (m) of the front wheel.
    std::vector<engine::Vector3> Positions;
    // Rotations[i]: the heading on the stretch from point i to point i + 1; exactly as many as
    // Positions.
    std::vector<engine::Quaternion> Rotations;
};

// A track's recorded rides, in the order that numbers their points (shared: every load copies
// the list, nobody copies the points).
using PlayerPathList = std::vector<std::shared_ptr<const PlayerPathWithRotation>>;

}  // namespace fw
