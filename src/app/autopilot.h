#pragma once
// The autopilot: rides the player's bicycle down the track's racing line by moving one finger
// the way a player does (a press below the top band, then sideways drags held still and short
// lifts), so every ride it makes goes through the real input path. It goes for the rivals it can
// reach safely, since a knock-off is worth money, picks up the coins on its way when that is as
// safe, and lines up for the best-paying finish plate it can reach. Used by headless runs, bots and
// recordings of rival rides; a skill below 1 makes it ride like a less careful player.
#include "app/autopilot_skill.h"
#include "app/autopilot_steering.h"
#include "app/finger_gestures.h"
#include "app/finish_aim.h"
#include "app/racing_line_guide.h"
#include "content/track/track_layout.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/random.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

namespace content {
class TrackSettings;
}  // namespace content

class IPlayController;
class IPlayer;
class ITrackSphere;
class IWayPathLoaderMover;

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
    // The loaded track's settings (its layout), or null while none is found.
    content::TrackSettings* Settings();
    RideState ReadState();
    // Where the rivals still riding are (world positions), into rivals_.
    void ReadRivals();
    // Where the coins not yet picked up are, into coinSpots_.
    void ReadCoins();
    // The lane for the finish plates once the ride nears the finish, else none.
    std::optional<SteeringDecision> TowardsFinishPlate(const RideState& state);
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
    engine::Ref<IWayPathLoaderMover> rivalMover_;
    std::vector<engine::Vector3> rivals_;
    std::vector<engine::Ref<engine::GameObject>> coins_;
    std::vector<engine::Vector3> coinSpots_;
    std::string coinsScene_;
    FinishAim finishAim_;
    std::string finishScene_;
    bool finishRead_ = false;
    std::optional<FinishAim::Choice> finishChoice_;
    engine::ScopedConnection playConnection_;
    bool active_ = false;
    bool finished_ = false;
    bool dead_ = false;
    float angle_ = 0.0f;
    int angleEvents_ = 0;
    int framesWithoutAngle_ = 0;
    std::uint64_t lastStepCount_ = 0;
    int searchCooldown_ = 0;
    // The track of sphere_ was searched for its path mover after the sphere was found and has
    // none: a track builds its rivals with the rest of it, so it will not grow any.
    bool noRivalMover_ = false;
    engine::Ref<content::TrackSettings> settings_;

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
