#pragma once
// The colours of a track's ground. The ride sees the terrain from low and fast, so the colours
// have to carry what the flat light alone does not: the relief (faces turned to the light a
// little brighter, hollows a little darker than crests), the course (a groomed lane down the
// racing line with its corduroy, the ruts of earlier riders, a darker edge where the corridor
// ends), the snow or grass (slow drifts), the shade under the trees and, on a lit run, the
// pools of light under the lamps. Only colours: heights and colliders stay as the generator
// made them, so the rides do not change.
#include "content/track/track_layout.h"
#include "platform/render/terrain_mesh.h"

#include <vector>

namespace fw::content {

class TerrainPainter {
public:
    explicit TerrainPainter(const TrackLayout& layout);

    // The colour of a terrain face; the sample's position is in terrain space (the grid's
    // origin not yet added).
    engine::Color Color(const render::TerrainSample& sample) const;

private:
    // 0 in the open, towards 1 under the crowns; world x and z in metres.
    float TreeShade(float x, float z) const;
    // Sum of the lamps' light at a ground point, 0 far from every lamp.
    float LampLight(float x, float z) const;
    // Height above (+) or below (-) the ground around, in metres.
    float Cavity(float x, float z, float y) const;

    const TrackLayout& layout_;
    engine::Vector3 toLight_{0.0f, 1.0f, 0.0f};
    // Tree shade on a coarse grid over the terrain.
    float shadeCell_ = 4.0f;
    int shadeColumns_ = 0, shadeRows_ = 0;
    std::vector<float> shade_;
    std::vector<float> lampLight_;  // on the same grid
};

}  // namespace fw::content
