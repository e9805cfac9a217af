#pragma once
// The autopilot's steering decision: from where the ride is and where it goes, how far to steer
// (-1 .. +1) to follow the racing line around the obstacles on it, to go for a rival it can reach
// safely (a knock-off is worth money), to ride into a tree, or to keep a compass heading. Pure
// geometry on the racing line guide; the finger turns it into gestures.
#include "app/racing_line_guide.h"
#include "platform/mathf.h"

#include <optional>
#include <vector>

namespace fw {

// What the steering decision sees of the ride.
struct RideState {
    engine::Vector3 position{0.0f};
    engine::Vector3 velocity{0.0f};
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
};

struct SteeringDecision {
    float steer = 0.0f;  // -1 full left .. +1 full right
    engine::Vector3 aim{0.0f};
    float headingError = 0.0f;  // degrees from the heading to the aim, + to the right
};

// Steers towards a point on the racing line ahead (further ahead the faster the ride), moved
// aside when the straight way there is blocked. Full steering turns the ride at about the same
// rate at any speed, so the steering asked for is the turn rate wanted for the heading error as
// a fraction of that rate.
class AutopilotSteering {
public:
    explicit AutopilotSteering(const RacingLineGuide& guide) : guide_(guide) {}

    // aimOffset moves the aim across the line (+ to the right), overshoot scales the turn.
    SteeringDecision Decide(const RideState& state, float aimOffset = 0.0f,
                            float overshoot = 1.0f) const;
    // Rides at the nearest rival (world positions) that is ahead within kRivalReach metres and
    // the turn a ride can make, inside the corridor and with a clear straight way there; none
    // when no rival is such.
    std::optional<SteeringDecision> TowardsRival(const RideState& state,
                                                 const std::vector<engine::Vector3>& rivals) const;
    // Rides at a tree ahead, the same one until it is passed (target keeps it between calls);
    // without one, keeps the heading (degrees, 0 along +z, + to the right).
    SteeringDecision IntoTrees(const RideState& state, float heading,
                               std::optional<engine::Vector3>& target) const;
    // Rides straight at a point.
    static SteeringDecision TowardsPoint(const RideState& state, engine::Vector3 aim) {
        return Towards(state, aim, 1.0f);
    }
    // Keeps a compass heading whatever the track does.
    static SteeringDecision HoldHeading(const RideState& state, float heading);
    // The heading of the ride's travel in degrees (0 along +z, + to the right): along the
    // velocity, or the bicycle's heading when nearly still.
    static float TravelHeading(const RideState& state);

    static constexpr float kBallClearance = 1.6f;  // metres kept from trunks, rocks and logs
    static constexpr float kRivalReach = 40.0f;    // metres
    static constexpr float kRivalCone = 35.0f;     // degrees either side of the travel heading
    static constexpr float kRunOut = 25.0f;        // metres past a chased rival or coin kept clear
    // How fast to turn for a heading error, and how fast full steering turns the ride (on the
    // ground; a little less in the air). The steering force is proportional to the speed, so the
    // turn rate of full steering hardly depends on it.
    static constexpr float kTurnPerError = 5.0f;        // degrees per second per degree
    static constexpr float kFullSteerTurnRate = 60.0f;  // degrees per second

private:
    static SteeringDecision Towards(const RideState& state, engine::Vector3 aim, float overshoot);

    const RacingLineGuide& guide_;
};

}  // namespace fw
