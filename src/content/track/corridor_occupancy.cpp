/*
 * Keeps round spots and ramp positions in plain lists, which the two tests scan in full until
 * something is in the way.
 */
#include "content/track/corridor_occupancy.h"

#include <cmath>

namespace fw::content {

void CorridorOccupancy::Add(float x, float z, float radius) {
    occupied_.push_back({x, z, radius});
}

void CorridorOccupancy::AddRamp(float z) {
    rampZ_.push_back(z);
}

bool CorridorOccupancy::Clear(float x, float z, float radius) const {
    for (const auto& o : occupied_)
        if (std::hypot(o.x - x, o.z - z) < o.radius + radius) return false;
    return true;
}

bool CorridorOccupancy::OutsideRampLanes(float z, float offset, float radius) const {
    // With a ramp at z = 100, a spot of radius 1 between z = 80 and 132 needs an offset of 10 m or
    // more.
    for (float rz : rampZ_)
        if (z > rz - 20.0f && z < rz + 32.0f && std::fabs(offset) < 9.0f + radius) return false;
    return true;
}

}  // namespace fw::content
