#pragma once
// The racing line of a track as the autopilot reads it: the line's samples measured along its
// length, so that a position can be told as a distance along the line and an offset across it,
// together with the trunks, rocks and logs a ride must miss and the trees a crash can aim for.
#include "content/track/track_layout.h"
#include "platform/mathf.h"

#include <cstddef>
#include <vector>

namespace fw {

// The racing line of a track measured along its length, with the obstacles a ride must miss.
class RacingLineGuide {
public:
    explicit RacingLineGuide(const content::TrackLayout& layout);

    struct Projection {
        float along = 0.0f;      // metres along the line from its first sample
        float offset = 0.0f;     // signed metres across it, + to the right
        float halfWidth = 0.0f;  // metres, half the corridor's width there
    };
    Projection Project(engine::Vector3 position) const;
    // The point at a distance along the line, moved across it by offset (+ to the right);
    // beyond either end the line goes on straight.
    engine::Vector3 PointAt(float along, float offset) const;
    float HalfWidthAt(float along) const;
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    bool IsEmpty() const { return points_.size() < 2; }
    // Whether a ball that keeps clearance from every obstacle can roll straight from a to b
    // (heights ignored).
    bool PathClear(engine::Vector3 a, engine::Vector3 b, float clearance) const;
    std::size_t ObstacleCount() const { return obstacles_.size(); }
    // The next tree ahead of a position that a ride could still reach (within 40 degrees of the
    // way down the line), corridor trees first; false when there is none.
    bool TreeAhead(engine::Vector3 position, engine::Vector3& tree) const;

private:
    struct Obstacle {
        engine::Vector2 a, b;  // a stretch (a log) or a point (a = b); x and z
        float radius = 0.0f;
        float zMin = 0.0f, zMax = 0.0f;
    };
    int SegmentAt(float along) const;

    std::vector<engine::Vector2> points_;  // x and z of the line's samples
    std::vector<float> widths_;
    std::vector<float> cumulative_;
    std::vector<Obstacle> obstacles_;  // by zMin
    struct Tree {
        float along = 0.0f;
        float offset = 0.0f;
        float halfWidth = 0.0f;
        engine::Vector2 position{0.0f};
        bool inCorridor = false;
    };
    std::vector<Tree> trees_;       // by along
    float longestObstacle_ = 0.0f;  // largest zMax - zMin
};

}  // namespace fw
