#include "app/autopilot_steering.h"

#include <algorithm>
#include <cmath>

namespace fw {

using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Deg2Rad;
using engine::Mathf::Rad2Deg;

namespace {

// Heading in degrees: 0 along +z, +90 along +x (to the right).
float HeadingOf(Vector2 direction) {
    return std::atan2(direction.x, direction.y) * Rad2Deg;
}

float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

// The travel direction on the ground: the velocity, or the bicycle's heading when nearly still.
Vector2 TravelDirection(const RideState& s) {
    Vector2 v = Flat(s.velocity);
    if (glm::length(v) > 1.0f) return glm::normalize(v);
    Vector2 f = Flat(s.forward);
    if (glm::length(f) > 1e-3f) return glm::normalize(f);
    return {0.0f, 1.0f};
}

}  // namespace

SteeringDecision AutopilotSteering::Decide(const RideState& state, float aimOffset,
                                           float overshoot) const {
    // How far ahead to aim.
    constexpr float kLookBase = 8.0f, kLookPerSpeed = 0.45f, kLookMax = 26.0f;

    if (guide_.IsEmpty()) return {};
    const float speed = glm::length(Flat(state.velocity));
    const RacingLineGuide::Projection here = guide_.Project(state.position);
    const float look = std::clamp(kLookBase + kLookPerSpeed * speed, kLookBase, kLookMax);
    const float aimAlong = here.along + look;
    // Stay well inside the corridor: the forest starts at its edges.
    const float room = std::max(0.0f, guide_.HalfWidthAt(aimAlong) - 5.0f);
    float offset = std::clamp(aimOffset, -room, room);
    Vector3 aim = guide_.PointAt(aimAlong, offset);
    if (!guide_.PathClear(state.position, aim, kBallClearance)) {
        // Try aims further and further aside, the side nearer the line first.
        const float first = offset > 0.0f ? -1.0f : 1.0f;
        for (int k = 1; k <= 10; ++k) {
            bool found = false;
            for (float side : {first, -first}) {
                float candidate = offset + side * 1.5f * static_cast<float>(k);
                if (std::fabs(candidate) > room + 2.0f) continue;
                Vector3 p = guide_.PointAt(aimAlong, candidate);
                if (guide_.PathClear(state.position, p, kBallClearance)) {
                    aim = p;
                    found = true;
                    break;
                }
            }
            if (found) break;
        }
    }
    return Towards(state, aim, overshoot);
}

std::optional<SteeringDecision> AutopilotSteering::TowardsRival(
    const RideState& state, const std::vector<Vector3>& rivals) const {
    // Rivals near the forest at the corridor's edges are left alone, as the aim keeps off them.
    constexpr float kEdgeMargin = 5.0f;
    if (guide_.IsEmpty()) return std::nullopt;
    const float here = guide_.Project(state.position).along;
    const float heading = TravelHeading(state);
    const Vector3* best = nullptr;
    float bestDistance = kRivalReach;
    for (const Vector3& rival : rivals) {
        const Vector2 to = Flat(rival - state.position);
        const float distance = glm::length(to);
        if (distance > bestDistance || distance < 1e-3f) continue;
        const RacingLineGuide::Projection p = guide_.Project(rival);
        if (p.along <= here) continue;
        if (std::fabs(WrapDegrees(HeadingOf(to) - heading)) > kRivalCone) continue;
        if (std::fabs(p.offset) > std::max(0.0f, p.halfWidth - kEdgeMargin)) continue;
        if (!guide_.PathClear(state.position, rival, kBallClearance)) continue;
        // At speed the rider runs on well past what it hit before it has turned back to the
        // line: that run-out must be clear too, and stay off the forest at the edges.
        const Vector2 dir = to / distance;
        const Vector3 runOut = rival + Vector3(dir.x, 0.0f, dir.y) * kRunOut;
        if (!guide_.PathClear(rival, runOut, kBallClearance)) continue;
        const RacingLineGuide::Projection after = guide_.Project(runOut);
        if (std::fabs(after.offset) > std::max(0.0f, after.halfWidth - kEdgeMargin)) continue;
        best = &rival;
        bestDistance = distance;
    }
    if (!best) return std::nullopt;
    return Towards(state, *best, 1.0f);
}

SteeringDecision AutopilotSteering::IntoTrees(const RideState& state, float heading,
                                              std::optional<Vector3>& target) const {
    if (guide_.IsEmpty()) return HoldHeading(state, heading);
    const float here = guide_.Project(state.position).along;
    if (target && guide_.Project(*target).along < here - 1.0f) target.reset();
    if (!target) {
        Vector3 tree;
        if (guide_.TreeAhead(state.position, tree)) target = tree;
    }
    if (!target) return HoldHeading(state, heading);
    return Towards(state, *target, 1.0f);
}

SteeringDecision AutopilotSteering::HoldHeading(const RideState& state, float heading) {
    const Vector2 dir(std::sin(heading * Deg2Rad), std::cos(heading * Deg2Rad));
    const Vector2 p = Flat(state.position) + dir * 20.0f;
    return Towards(state, Vector3(p.x, state.position.y, p.y), 1.0f);
}

SteeringDecision AutopilotSteering::Towards(const RideState& state, Vector3 aim, float overshoot) {
    SteeringDecision out;
    out.aim = aim;
    const Vector2 heading = TravelDirection(state);
    const Vector2 toAim = Flat(aim - state.position);
    out.headingError =
        glm::length(toAim) > 1e-4f ? WrapDegrees(HeadingOf(toAim) - HeadingOf(heading)) : 0.0f;
    out.steer =
        std::clamp(kTurnPerError * out.headingError * overshoot / kFullSteerTurnRate, -1.0f, 1.0f);
    return out;
}

float AutopilotSteering::TravelHeading(const RideState& state) {
    return HeadingOf(TravelDirection(state));
}

}  // namespace fw
