#include "app/autopilot.h"

#include "content/track/track_settings.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/shell/i_play_controller.h"
#include "finish/money/coin.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "ride/sphere/sphere_controller.h"
#include "shell/level/level_controller.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// The slow part of the correction, against slopes that keep pushing the ride aside.
constexpr float kTurnPerErrorSecond = 2.0f;
constexpr float kMaxSteadyTurn = 25.0f;  // degrees per second
// Seconds a ride must have lasted for the ride sphere's stop to end it.
constexpr float kShortestRide = 0.5f;

}  // namespace

void Autopilot::Awake() {
    if (!finger_) SetSink(nullptr);
    rideStartTime_ = engine::Time::time();
}

void Autopilot::SetSkill(float skill) {
    skill_ = AutopilotSkill::FromSkill(skill);
}

void Autopilot::SetSink(FingerGestures::Sink sink) {
    if (!sink)
        sink = [](const engine::InputEvent& e) {
            if (auto* app = engine::Application::TryCurrent()) app->QueueInput(e);
        };
    finger_ = std::make_unique<FingerGestures>(std::move(sink));
}

void Autopilot::SetLayout(const content::TrackLayout& layout) {
    guide_ = std::make_unique<RacingLineGuide>(layout);
    fixedLayout_ = true;
}

void Autopilot::SetQuitAfterRide(float seconds, float maxRideSeconds) {
    quitAfterRide_ = seconds;
    maxRideSeconds_ = maxRideSeconds;
}

bool Autopilot::IsRiding() const {
    return sphere_ && active_ && !finished_ && !dead_;
}

void Autopilot::OnDisable() {
    sphereConnections_.clear();
    playerConnections_.clear();
    playConnection_ = {};
    play_.Reset();
    rivalMover_.Reset();
    noRivalMover_ = false;
    sphere_.Reset();
    player_.Reset();
    if (finger_) finger_->Lift();
}

void Autopilot::StartRide() {
    active_ = true;
    finished_ = dead_ = false;
    rideStartTime_ = engine::Time::time();
    rideEndTime_ = -1.0f;
    wander_ = wanderTarget_ = wanderTimer_ = steadyTurn_ = 0.0f;
    startHeadingSet_ = false;
    targetTree_.reset();
    delayed_.clear();
    finishRead_ = false;
    finishChoice_.reset();
}

void Autopilot::EndRide() {
    if (rideEndTime_ < 0.0f) rideEndTime_ = engine::Time::time();
}

void Autopilot::FindRide() {
    // Looking through every object of a track is not free; a missing part is looked for again
    // every few frames.
    if (sphere_ && player_ && play_ && (rivalMover_ || noRivalMover_)) return;
    if (searchCooldown_-- > 0) return;
    searchCooldown_ = 5;
    // A track without rivals has no path mover: looked for once more after its sphere was
    // found, then not again until the next track, instead of a walk through the whole track
    // every few frames of the ride.
    const bool onTrack = static_cast<bool>(sphere_);
    if (!onTrack) noRivalMover_ = false;
    if (!rivalMover_ && !noRivalMover_) {
        rivalMover_ = engine::FindObjectOfType<IWayPathLoaderMover>();
        noRivalMover_ = onTrack && !rivalMover_;
    }
    if (!play_) {
        playConnection_ = {};
        if (auto* play = engine::FindObjectOfType<IPlayController>()) {
            play_ = play;
            playConnection_ =
                play->StartPlaying().Add([this](void*, const LevelArgs&) { StartRide(); });
        }
    }
    if (!sphere_) {
        sphereConnections_.clear();
        active_ = finished_ = dead_ = false;
        ITrackSphere* sphere = engine::FindObjectOfType<ITrackSphere>();
        if (sphere) {
            sphere_ = sphere;
            targetTree_.reset();
            startHeadingSet_ = false;
            // A sphere that was already set going before it was found is ridden at once.
            if (auto* controller = dynamic_cast<SphereController*>(sphere))
                active_ = controller->IsActive() && !controller->IsFinished();
            sphereConnections_.push_back(
                sphere->ChangeActiveStatus().Add([this](void*, const PlayerSphereStatusArgs& e) {
                    if (e.IsActive() && !active_) StartRide();
                    // Stopped after the braking, or on a track that ends without a finish zone;
                    // a reset right at the start is not the end of a ride.
                    if (!e.IsActive() && active_ &&
                        engine::Time::time() - rideStartTime_ > kShortestRide)
                        EndRide();
                    active_ = e.IsActive();
                }));
            sphereConnections_.push_back(
                sphere->RotationAngleChange().Add([this](void*, const RotationAngleArgs& e) {
                    angle_ = e.Angle();
                    ++angleEvents_;
                }));
            sphereConnections_.push_back(sphere->Finish().Add([this](void*, const FinishArgs&) {
                finished_ = true;
                EndRide();
            }));
            angle_ = 0.0f;
            // The finger of the last track means nothing to this one's input.
            finger_->Lift();
        }
    }
    if (!player_) {
        playerConnections_.clear();
        if (IPlayer* player = engine::FindObjectOfType<IPlayer>()) {
            player_ = player;
            playerConnections_.push_back(player->Die().Add([this](void*, const PlayerDieArgs&) {
                dead_ = true;
                EndRide();
            }));
        }
    }
}

content::TrackSettings* Autopilot::Settings() {
    // The settings come and go with their track: kept while their track is loaded, looked for
    // again once it is gone.
    if (!settings_) settings_ = engine::FindObjectOfType<content::TrackSettings>();
    return settings_.Get();
}

bool Autopilot::UpdateLayout() {
    if (fixedLayout_) return guide_ != nullptr;
    auto* settings = Settings();
    if (!settings) return guide_ != nullptr;
    if (!guide_ || settings->SceneName() != layoutScene_) {
        layoutScene_ = settings->SceneName();
        const content::TrackLayout* layout = settings->Layout();
        guide_ = layout ? std::make_unique<RacingLineGuide>(*layout) : nullptr;
        if (!guide_ || guide_->IsEmpty())
            engine::Log::Warning("Autopilot: track {} has no racing line; riding straight on",
                                 layoutScene_);
        if (!guide_) return false;
    }
    return true;
}

RideState Autopilot::ReadState() {
    RideState s;
    s.position = sphere_->Position();
    s.velocity = sphere_->Velocity();
    s.forward = sphere_->Forward();
    return s;
}

void Autopilot::ReadCoins() {
    coinSpots_.clear();
    auto* settings = Settings();
    const std::string scene = settings ? settings->SceneName() : std::string();
    if (scene != coinsScene_) {
        coinsScene_ = scene;
        coins_.clear();
        for (Coin* coin : engine::FindObjectsOfType<Coin>())
            coins_.emplace_back(coin->gameObject());
    }
    for (const auto& ref : coins_)
        if (const engine::GameObject* go = ref.Get(); go && go->activeInHierarchy())
            coinSpots_.push_back(go->transform()->position());
}

std::optional<SteeringDecision> Autopilot::TowardsFinishPlate(const RideState& state) {
    // From this far before the ramps the ride has room to change lanes.
    constexpr float kApproach = 90.0f;  // metres
    auto* settings = Settings();
    const content::TrackLayout* layout = settings ? settings->Layout() : nullptr;
    if (!layout || !layout->finish.hasPlates) return std::nullopt;
    if (settings->SceneName() != finishScene_) {
        finishScene_ = settings->SceneName();
        finishRead_ = false;
    }
    const float lineZ = layout->finish.finishLineCenter.z;
    if (state.position.z < lineZ - kApproach || state.position.z > lineZ) return std::nullopt;
    // The plates are read once the layout of the level is shown, on the way to the finish.
    if (!finishRead_) finishRead_ = finishAim_.Read(*layout);
    if (!finishRead_) return std::nullopt;
    // The finish takes the boost away: the ride leaves the ramp at no more than the plain limit.
    float speed = engine::Vec3::Magnitude(state.velocity);
    if (const auto* controller = dynamic_cast<const SphereController*>(sphere_.Get()))
        speed = std::min(speed, controller->VelocityLimit);
    // The finish pulls the ride down harder: the level flow raises the gravity at the finish.
    const float gravity = LevelController::kFinishGravity;
    // The lane is chosen before the ramps; on them the ride holds it.
    if (state.position.z < finishAim_.RampFootZ() || !finishChoice_)
        finishChoice_ = finishAim_.Choose(speed, gravity);
    if (!finishChoice_) return std::nullopt;
    // A near aim turns the ride into its lane soon enough, before the finish takes the input.
    const float aimZ = state.position.z + 15.0f;
    const engine::Vector3 aim(finishChoice_->x, state.position.y, aimZ);
    // Nothing is worth a crash: with something in the way the line leads on.
    if (guide_ && !guide_->PathClear(state.position, aim, AutopilotSteering::kBallClearance))
        return std::nullopt;
    return AutopilotSteering::TowardsPoint(state, aim);
}

void Autopilot::ReadRivals() {
    rivals_.clear();
    if (!rivalMover_) return;
    for (const EnemyActive& rival : rivalMover_->Enemies())
        if (rival.IsActive && !rival.IsFinished) rivals_.push_back(rival.Position);
}

float Autopilot::AimWander(float dt) {
    if (skill_.aimWander <= 0.0f) return 0.0f;
    // A new place to aim for every one to three seconds, approached gradually.
    wanderTimer_ -= dt;
    if (wanderTimer_ <= 0.0f) {
        wanderTimer_ = random_.Range(1.0f, 3.0f);
        wanderTarget_ = random_.Range(-skill_.aimWander, skill_.aimWander);
    }
    wander_ += (wanderTarget_ - wander_) * std::min(1.0f, dt * 1.5f);
    return wander_;
}

void Autopilot::LateUpdate() {
    FindRide();
    const float now = engine::Time::time();
    if (quitAfterRide_ >= 0.0f && !quitting_) {
        const bool ended = rideEndTime_ >= 0.0f && now - rideEndTime_ >= quitAfterRide_;
        const bool tooLong = rideEndTime_ < 0.0f && now - rideStartTime_ > maxRideSeconds_;
        if (tooLong)
            engine::Log::Warning("Autopilot: no finish and no crash after {:.0f} s; stopping",
                                 maxRideSeconds_);
        if (ended || tooLong) {
            quitting_ = true;
            if (auto* app = engine::Application::TryCurrent()) app->Quit();
        }
    }

    const int events = angleEvents_;
    angleEvents_ = 0;
    if (!IsRiding()) {
        finger_->Lift();
        steadyTurn_ = 0.0f;
        return;
    }
    const RideState state = ReadState();
    if (!finger_->InGesture()) {
        finger_->Press(engine::Screen::width(), engine::Screen::height());
        framesWithoutAngle_ = 0;
        return;
    }
    // A held finger that the steering does not hear (a load reset the gesture, or a real
    // pointer was lifted meanwhile) is lifted and put down again. Only frames with physics steps
    // count: a paused game hears nothing, and a finger lifted for a moment asks for nothing.
    const std::uint64_t steps = engine::Application::Current().fixedStepCount();
    if (events > 0 || !finger_->IsDown())
        framesWithoutAngle_ = 0;
    else if (steps != lastStepCount_)
        ++framesWithoutAngle_;
    lastStepCount_ = steps;
    if (framesWithoutAngle_ > 12) {
        finger_->Lift();
        return;
    }
    if (!startHeadingSet_) {
        startHeading_ =
            AutopilotSteering::TravelHeading(RideState{state.position, {}, state.forward});
        startHeadingSet_ = true;
    }
    const float dt = engine::Time::deltaTime();
    SteeringDecision d;
    if (!UpdateLayout()) {
        d = AutopilotSteering::HoldHeading(state, startHeading_);
    } else if (!skill_.followsLine) {
        d = AutopilotSteering(*guide_).IntoTrees(state, startHeading_, targetTree_);
    } else {
        const AutopilotSteering steering(*guide_);
        const float offset = AimWander(dt);
        ReadRivals();
        std::optional<SteeringDecision> chase = TowardsFinishPlate(state);
        if (!chase) {
            // The nearer of a rival and a coin it can reach as safely, the same rules for both.
            ReadCoins();
            const std::optional<SteeringDecision> rival = steering.TowardsRival(state, rivals_);
            const std::optional<SteeringDecision> coin = steering.TowardsRival(state, coinSpots_);
            auto distance = [&state](const std::optional<SteeringDecision>& d) {
                return d ? engine::Vec3::Distance(d->aim, state.position) : 1e9f;
            };
            chase = distance(coin) < distance(rival) ? coin : rival;
        }
        d = chase ? *chase : steering.Decide(state, offset, skill_.overshoot);
    }
    // Against a steady push aside (the slope across the corridor) the heading error is summed up.
    steadyTurn_ = std::clamp(steadyTurn_ + kTurnPerErrorSecond * d.headingError * dt,
                             -kMaxSteadyTurn, kMaxSteadyTurn);
    const float steer =
        std::clamp(d.steer + steadyTurn_ / AutopilotSteering::kFullSteerTurnRate, -1.0f, 1.0f);
    // A slower rider acts on what it saw a moment ago.
    delayed_.push_back(steer);
    const std::size_t delayFrames =
        dt > 0.0f ? static_cast<std::size_t>(skill_.reactionTime / dt + 0.5f) : 0;
    while (delayed_.size() > delayFrames + 1) delayed_.pop_front();
    finger_->Steer(delayed_.front(), angle_, dt);
}

}  // namespace fw
