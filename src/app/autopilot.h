#pragma once
// The autopilot: rides the player's bicycle down the track's racing line by moving one finger
// the way a player does (a press below the top band, then small horizontal drags), so every
// ride it makes goes through the real input path. Used by headless runs, bots and recordings of
// rival rides; a skill below 1 makes it ride like a less careful player.
#include "content/track/track_layout.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/input.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/random.h"
#include "ride/input/input_handler_mobile.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class IPlayController;
class IPlayer;
class ITrackSphere;

// How precisely the autopilot rides, worked out from one skill value between 0 and 1.
struct AutopilotSkill {
    float skill = 1.0f;
    // False at skill 0: the rider ignores the racing line and rides straight at the next tree
    // ahead, the sure crash that the fail path is tried with.
    bool followsLine = true;
    float aimWander = 0.0f;     // metres the aim strays across the racing line
    float reactionTime = 0.0f;  // seconds before a decision reaches the finger
    float overshoot = 1.0f;     // factor on the turn asked for

    static AutopilotSkill FromSkill(float skill);
};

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
    // Rides at a tree ahead, the same one until it is passed (target keeps it between calls);
    // without one, keeps the heading (degrees, 0 along +z, + to the right).
    SteeringDecision IntoTrees(const RideState& state, float heading,
                               std::optional<engine::Vector3>& target) const;
    // Keeps a compass heading whatever the track does.
    static SteeringDecision HoldHeading(const RideState& state, float heading);

    static constexpr float kBallClearance = 1.6f;  // metres kept from trunks, rocks and logs

private:
    static SteeringDecision Towards(const RideState& state, engine::Vector3 aim, float overshoot);

    const RacingLineGuide& guide_;
};

// One finger on the screen: presses below the top band, drags only sideways, and turns a wanted
// steering into the steering angle's sign frame by frame (the touch steering is all or nothing
// once the finger moves, so the average of the signs does the fine steering).
class FingerGestures {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;
    explicit FingerGestures(Sink sink) : sink_(std::move(sink)) {}

    // Presses this close to the top edge (pixels) belong to the interface buttons there.
    static constexpr float kTopBand = InputHandlerMobile::TopDeadZone;

    // Puts the finger down at the steering spot of the screen (a no-op while it is down or in
    // the frame right after a lift, which a new gesture could not tell from the lift). False
    // when the screen has no room below the top band.
    bool Press(int screenWidth, int screenHeight);
    void Lift();
    bool IsDown() const { return down_; }
    // One frame of steering: wanted in [-1, 1], angle the steering angle last seen (-1 .. 1).
    void Steer(float wanted, float angle);
    engine::Vector2 Position() const { return position_; }

private:
    void Move(float direction);
    void Emit(engine::InputEvent::Type type);

    Sink sink_;
    bool down_ = false;
    bool liftedLastFrame_ = false;
    engine::Vector2 position_{0.0f};
    float centreX_ = 0.0f;
    float width_ = 0.0f;
    float balance_ = 0.0f;    // wanted minus asked-for steering, summed over the frames
    float commanded_ = 0.0f;  // the sign the last drag asked for; 0 before the first
    int unheard_ = 0;         // frames the ride's angle has disagreed with it
};

// The autopilot on the ride: finds the ride sphere and the rider of each track, presses when
// the ride starts, steers every frame (its gestures reach the input with the next frame) and
// lifts the finger at the finish or the crash.
class Autopilot : public engine::Behaviour {
public:
    void SetSkill(float skill);
    float Skill() const { return skill_.skill; }
    void SetSeed(std::uint32_t seed) { random_.InitState(seed); }
    // A layout to ride instead of the one of the loaded track's data file.
    void SetLayout(const content::TrackLayout& layout);
    // Where the gestures go; by default into the application's input of the next frame.
    void SetSink(FingerGestures::Sink sink);
    // Ends the application this many seconds of game time after the ride finished or ended in
    // a crash (and after maxRideSeconds of a ride that does neither); negative: never.
    void SetQuitAfterRide(float seconds, float maxRideSeconds = 600.0f);

    bool IsRiding() const;
    bool IsFinished() const { return finished_; }
    bool IsDead() const { return dead_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void FindRide();
    bool UpdateLayout();
    RideState ReadState();
    float AimWander(float dt);
    void StartRide();
    void EndRide();

    AutopilotSkill skill_;
    engine::Xorshift128 random_{20241};
    std::unique_ptr<FingerGestures> finger_;

    std::unique_ptr<RacingLineGuide> guide_;
    bool fixedLayout_ = false;
    std::string layoutScene_;

    engine::Ref<ITrackSphere> sphere_;
    engine::Ref<IPlayer> player_;
    std::vector<engine::ScopedConnection> sphereConnections_;
    std::vector<engine::ScopedConnection> playerConnections_;
    engine::Ref<IPlayController> play_;
    engine::ScopedConnection playConnection_;
    bool active_ = false;
    bool finished_ = false;
    bool dead_ = false;
    float angle_ = 0.0f;
    int angleEvents_ = 0;
    int framesWithoutAngle_ = 0;
    std::uint64_t lastStepCount_ = 0;
    int searchCooldown_ = 0;

    float steadyTurn_ = 0.0f;  // degrees per second, the summed part of the turn asked for
    float wander_ = 0.0f;
    float wanderTarget_ = 0.0f;
    float wanderTimer_ = 0.0f;
    float startHeading_ = 0.0f;
    std::optional<engine::Vector3> targetTree_;
    bool startHeadingSet_ = false;
    std::deque<float> delayed_;

    float quitAfterRide_ = -1.0f;
    float maxRideSeconds_ = 600.0f;
    float rideStartTime_ = 0.0f;
    float rideEndTime_ = -1.0f;
    bool quitting_ = false;
};

}  // namespace fw
