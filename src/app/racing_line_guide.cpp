/*
 * Flattens a track layout into a line on the ground plane and answers questions about it: where a
 * position lies along and beside the line, which point belongs to such a pair, how wide the track
 * is, whether a straight path misses the obstacles, and which tree lies ahead. The constructor
 * builds the line first, then the obstacles, and the trees last, because Project needs the
 * finished line to place them. The queries are const and rely on the sorting done there. Offsets
 * are positive to the right of the line's direction.
 */
#include "app/racing_line_guide.h"

#include <algorithm>
#include <cmath>

namespace fw {

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Deg2Rad;

namespace {

// Drops the height: from here on the y of a Vector2 is the world's z.
Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    float len2 = glm::dot(d, d);
    // The clamp keeps the nearest point between a and b. A stretch of zero length, as trees have,
    // falls back to the distance from a.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + d * t));
}

// Two stretches cross when each has its ends on different sides of the other. Overlapping
// stretches on one line give zeros and count as not crossing; SegmentToSegment still gets 0 for
// them from the end points.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto cross = [](Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; };
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Distance between two stretches in the plane.
float SegmentToSegment(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    if (SegmentsCross(a, b, c, d)) return 0.0f;
    // Without a crossing, the shortest distance always involves at least one of the four ends.
    return std::min(std::min(SegmentDistance(a, c, d), SegmentDistance(b, c, d)),
                    std::min(SegmentDistance(c, a, b), SegmentDistance(d, a, b)));
}

}  // namespace

RacingLineGuide::RacingLineGuide(const content::TrackLayout& layout) {
    float total = 0.0f;
    for (const content::RacingLinePoint& p : layout.racingLine) {
        Vector2 q = Flat(p.position);
        // Running length up to each point: points at z 0, 10 and 25 on a straight line give 0, 10
        // and 25.
        if (!points_.empty()) total += glm::length(q - points_.back());
        points_.push_back(q);
        widths_.push_back(p.width);
        cumulative_.push_back(total);
    }
    auto add = [this](Vector2 a, Vector2 b, float radius) {
        Obstacle o{a, b, radius, std::min(a.y, b.y) - radius, std::max(a.y, b.y) + radius};
        // PathClear starts its search this far back, so the value must cover the longest z range,
        // radius included.
        longestObstacle_ = std::max(longestObstacle_, o.zMax - o.zMin);
        obstacles_.push_back(o);
    };
    for (const content::TreePlacement& t : layout.trees) {
        if (!t.solid) continue;
        // The trunk is what a ride hits; the crown is out of reach.
        Vector2 p = Flat(t.position);
        // A tree is a stretch with both ends in one place, its trunk widened by a margin of 0.15.
        add(p, p, t.trunkRadius + 0.15f);
    }
    for (const content::DangerPlacement& d : layout.dangers) {
        Vector2 c = Flat(d.position);
        if (d.kind == content::DangerKind::Log) {
            // A log becomes a stretch with round ends. Size x 1 and z 4 give r 0.5 and half 1.5:
            // an axis of length 3, and 4 with the ends. At yaw 0 it lies along z.
            float r = d.size.x * 0.5f;
            float half = std::max(0.0f, 0.5f * std::max(d.size.z, d.size.x) - r);
            Vector2 dir(std::sin(d.yaw * Deg2Rad), std::cos(d.yaw * Deg2Rad));
            add(c - dir * half, c + dir * half, r);
        } else {
            // Other dangers become circles around their longer side, so their yaw does not matter.
            add(c, c, 0.5f * std::max(d.size.x, d.size.z));
        }
    }
    std::sort(obstacles_.begin(), obstacles_.end(),
              [](const Obstacle& a, const Obstacle& b) { return a.zMin < b.zMin; });
    for (const content::TreePlacement& t : layout.trees) {
        if (!t.solid) continue;
        const Projection p = Project(t.position);
        trees_.push_back({p.along, p.offset, p.halfWidth, Flat(t.position), t.inCorridor});
    }
    // TreeAhead's binary search depends on this order.
    std::sort(trees_.begin(), trees_.end(),
              [](const Tree& a, const Tree& b) { return a.along < b.along; });
}

// The first corridor tree in range wins, even if an edge tree is nearer; the first edge tree is
// the fallback. On false, tree is left unchanged.
bool RacingLineGuide::TreeAhead(Vector3 position, Vector3& tree) const {
    constexpr float kNearest = 10.0f, kFurthest = 400.0f;
    const float maxSlope = std::tan(40.0f * Deg2Rad);
    const Projection here = Project(position);
    auto first = std::lower_bound(trees_.begin(), trees_.end(), here.along + kNearest,
                                  [](const Tree& t, float along) { return t.along < along; });
    const Tree* edge = nullptr;
    for (auto it = first; it != trees_.end() && it->along < here.along + kFurthest; ++it) {
        // Keeps to a cone of 40 degrees on either side of the line's direction: at 10 ahead, a
        // tree may be about 8.4 to the side.
        if (std::fabs(it->offset - here.offset) > (it->along - here.along) * maxSlope) continue;
        if (it->inCorridor) {
            // The height is the caller's own; the stored position is flat, and its y supplies z.
            tree = Vector3(it->position.x, position.y, it->position.y);
            return true;
        }
        // Otherwise the forest along the corridor's edges.
        if (!edge && std::fabs(it->offset) < it->halfWidth + 12.0f) edge = &*it;
    }
    if (!edge) return false;
    tree = Vector3(edge->position.x, position.y, edge->position.y);
    return true;
}

RacingLineGuide::Projection RacingLineGuide::Project(Vector3 position) const {
    Projection out;
    if (points_.empty()) return out;
    const Vector2 p = Flat(position);
    if (points_.size() == 1) {
        out.offset = p.x - points_[0].x;
        out.halfWidth = widths_[0] * 0.5f;
        return out;
    }
    // The line's z grows steadily, so the nearest stretch is among the few around p's z.
    auto it = std::lower_bound(points_.begin(), points_.end(), p.y,
                               [](Vector2 q, float z) { return q.y < z; });
    const int centre = static_cast<int>(it - points_.begin());
    const int last = static_cast<int>(points_.size()) - 2;
    float best = INFINITY;
    // Looks at up to eight stretches; centre 10 gives 6 to 13.
    for (int i = std::max(0, centre - 4); i <= std::min(last, centre + 3); ++i) {
        Vector2 a = points_[i], b = points_[i + 1], d = b - a;
        float len2 = glm::dot(d, d);
        float t = len2 > 0.0f ? glm::dot(p - a, d) / len2 : 0.0f;
        // The first stretch extends backwards and the last one forwards without limit, so a
        // position 5 before the start gets along -5 instead of sticking at 0.
        float tc = std::clamp(t, i == 0 ? -INFINITY : 0.0f, i == last ? INFINITY : 1.0f);
        Vector2 q = a + d * tc;
        float dist = glm::length(p - q);
        if (dist < best) {
            best = dist;
            // The sign gives the side: for a stretch along +z, a larger x is positive, which
            // matches PointAt.
            float cross = d.y * (p.x - a.x) - d.x * (p.y - a.y);
            out.offset = cross >= 0.0f ? dist : -dist;
            out.along = cumulative_[i] + tc * std::sqrt(len2);
            float w = widths_[i] + (widths_[i + 1] - widths_[i]) * std::clamp(tc, 0.0f, 1.0f);
            out.halfWidth = w * 0.5f;
        }
    }
    return out;
}

// Needs at least two points, which its callers check. With lengths 0, 10 and 25, along 10 gives
// stretch 1, -3 gives 0 and 30 gives 1.
int RacingLineGuide::SegmentAt(float along) const {
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), along);
    int i = static_cast<int>(it - cumulative_.begin()) - 1;
    return std::clamp(i, 0, static_cast<int>(points_.size()) - 2);
}

Vector3 RacingLineGuide::PointAt(float along, float offset) const {
    if (points_.empty()) return Vector3(offset, 0.0f, along);
    if (points_.size() == 1) return Vector3(points_[0].x + offset, 0.0f, points_[0].y + along);
    const int i = SegmentAt(along);
    const Vector2 a = points_[i], b = points_[i + 1];
    const float len = glm::length(b - a);
    const Vector2 dir = len > 0.0f ? (b - a) / len : Vector2(0.0f, 1.0f);
    const Vector2 right(dir.y, -dir.x);
    // along is not clamped, so values beyond either end continue straight on, as in Project. The
    // height returned is 0.
    const Vector2 q = a + dir * (along - cumulative_[i]) + right * offset;
    return Vector3(q.x, 0.0f, q.y);
}

float RacingLineGuide::HalfWidthAt(float along) const {
    if (widths_.empty()) return 0.0f;
    if (widths_.size() == 1) return widths_[0] * 0.5f;
    const int i = SegmentAt(along);
    const float len = cumulative_[i + 1] - cumulative_[i];
    // Beyond the ends the end widths hold. Widths 8 and 12 at 0 and 10 give a half width of 5 at
    // along 5.
    const float t = len > 0.0f ? std::clamp((along - cumulative_[i]) / len, 0.0f, 1.0f) : 0.0f;
    return 0.5f * (widths_[i] + (widths_[i + 1] - widths_[i]) * t);
}

bool RacingLineGuide::PathClear(Vector3 from, Vector3 to, float clearance) const {
    const Vector2 a = Flat(from), b = Flat(to);
    const float zLo = std::min(a.y, b.y) - clearance, zHi = std::max(a.y, b.y) + clearance;
    // Obstacles are sorted by their lowest z; none that starts further back than the longest
    // one can reach into the range.
    auto it = std::lower_bound(obstacles_.begin(), obstacles_.end(), zLo - longestObstacle_,
                               [](const Obstacle& o, float z) { return o.zMin < z; });
    for (; it != obstacles_.end() && it->zMin <= zHi; ++it) {
        // The early start of the search also brings in short obstacles that end before the range.
        if (it->zMax < zLo) continue;
        // Heights play no part, and a gap of exactly the clearance counts as clear.
        if (SegmentToSegment(a, b, it->a, it->b) < it->radius + clearance) return false;
    }
    return true;
}

}  // namespace fw
