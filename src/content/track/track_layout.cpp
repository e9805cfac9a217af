/*
 * Answers questions about a finished layout: how high the ground is at a point, and where a point
 * lies relative to the riding corridor. Heights are interpolated from the terrain grid, corridor
 * positions from the nearest segment of the racing line. Nothing here changes the layout, and
 * empty grids or lines give plain fallback values.
 */
#include "content/track/track_layout.h"

#include <algorithm>
#include <cmath>

namespace fw::content {

using engine::Vector3;

float TerrainGrid::MaxHeight() const {
    float top = 0.0f;
    for (float h : heights) top = std::max(top, h);
    return top;
}

// Samples sit on the cell corners, so 101 columns at 1 m span 100 m.
Vector3 TerrainGrid::Size() const {
    if (IsEmpty()) return Vector3(0.0f);
    return {static_cast<float>(columns - 1) * cellSize, MaxHeight(),
            static_cast<float>(rows - 1) * cellSize};
}

bool TerrainGrid::Contains(float worldX, float worldZ) const {
    if (IsEmpty()) return false;
    float x = worldX - origin.x, z = worldZ - origin.z;
    return x >= 0.0f && z >= 0.0f && x <= static_cast<float>(columns - 1) * cellSize &&
           z <= static_cast<float>(rows - 1) * cellSize;
}

float TerrainGrid::SurfaceHeight(float worldX, float worldZ) const {
    if (IsEmpty()) return origin.y;
    float fx = std::clamp((worldX - origin.x) / cellSize, 0.0f, static_cast<float>(columns - 1));
    float fz = std::clamp((worldZ - origin.z) / cellSize, 0.0f, static_cast<float>(rows - 1));
    // On the far edge the cell index steps back by one so that x + 1 stays in the grid: with 101
    // columns, fx = 100 gives x = 99 and tx = 1. The IsEmpty check keeps columns - 2 and rows - 2
    // from going negative.
    int x = std::min(static_cast<int>(fx), columns - 2);
    int z = std::min(static_cast<int>(fz), rows - 2);
    float tx = fx - static_cast<float>(x), tz = fz - static_cast<float>(z);
    // Both formulas agree on the diagonal, so the surface has no step there. With h00 = 0, h10 =
    // h01 = 1 and h11 = 4, the middle is 1 from either side.
    float h00 = At(x, z), h10 = At(x + 1, z), h01 = At(x, z + 1), h11 = At(x + 1, z + 1);
    // The same two triangles per cell as the terrain collider: split along (x + 1, z)-(x, z + 1).
    float h = tx + tz <= 1.0f ? h00 + tx * (h10 - h00) + tz * (h01 - h00)
                              : h11 + (1.0f - tx) * (h01 - h11) + (1.0f - tz) * (h10 - h11);
    return origin.y + h;
}

// Sums distances in space, so descent and bends count as well as z; fewer than two points give 0.
float TrackLayout::RacingLineLength() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < racingLine.size(); ++i)
        total += engine::Vec3::Distance(racingLine[i - 1].position, racingLine[i].position);
    return total;
}

CorridorPosition TrackLayout::Corridor(Vector3 position) const {
    CorridorPosition out;
    if (racingLine.empty()) return out;
    if (racingLine.size() == 1) {
        out.offset = position.x - racingLine[0].position.x;
        out.halfWidth = racingLine[0].width * 0.5f;
        out.along = racingLine[0].position.z;
        return out;
    }
    // The line's z grows steadily, so the nearest segment is among the few around position.z.
    auto it = std::lower_bound(racingLine.begin(), racingLine.end(), position.z,
                               [](const RacingLinePoint& p, float z) { return p.position.z < z; });
    // Index of the first point at or beyond position.z, equal to the size when the position is
    // past the line's end. The window below still holds at least one segment then.
    int centre = static_cast<int>(it - racingLine.begin());
    int last = static_cast<int>(racingLine.size()) - 2;
    float best = INFINITY;
    for (int i = std::max(0, centre - 4); i <= std::min(last, centre + 3); ++i) {
        const auto& a = racingLine[static_cast<std::size_t>(i)];
        const auto& b = racingLine[static_cast<std::size_t>(i) + 1];
        engine::Vector2 pa(a.position.x, a.position.z), pb(b.position.x, b.position.z);
        engine::Vector2 p(position.x, position.z);
        engine::Vector2 d = pb - pa;
        float len2 = glm::dot(d, d);
        float t = len2 > 0.0f ? glm::dot(p - pa, d) / len2 : 0.0f;
        bool first = i == 0, final = i == last;
        // The first segment runs on backwards and the last forwards without limit, so a point 12 m
        // past a straight finish at z = 1000 gets along = 1012. Inner segments stop at their ends.
        float tc = std::clamp(t, first ? -INFINITY : 0.0f, final ? INFINITY : 1.0f);
        engine::Vector2 q = pa + d * tc;
        float dist = glm::length(p - q);
        if (dist < best) {
            best = dist;
            // Right of the direction of travel (x right, z forward) is positive.
            float cross = d.y * (p.x - pa.x) - d.x * (p.y - pa.y);
            // For a segment from (0, 0) to (0, 5) and a point at (3, 2), cross is 5 * 3 - 0 * 2 =
            // 15, so the offset is +3.
            out.offset = cross >= 0.0f ? dist : -dist;
            // The width is not extended with the line: beyond either end it stays that of the end
            // point.
            float tw = std::clamp(tc, 0.0f, 1.0f);
            out.halfWidth = 0.5f * (a.width + (b.width - a.width) * tw);
            out.along = q.y;
        }
    }
    return out;
}

}  // namespace fw::content
