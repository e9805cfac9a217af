#pragma once
// The first form of a recorded ride: positions only, without the headings. Old recordings come
// in this form; nothing in the game reads it any more (the rivals need the headings).
#include "platform/mathf.h"

#include <string>
#include <vector>

namespace fw {

struct PlayerPath {
    std::string LevelName;
    // World positions (m) of the recorded rider's front wheel.
    std::vector<engine::Vector3> Points;
};

}  // namespace fw
