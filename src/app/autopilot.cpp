#include "app/autopilot.h"

#include "content/track/track_settings.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/shell/i_play_controller.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "ride/sphere/sphere_controller.h"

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

// How fast to turn for a heading error, and how fast full steering turns the ride (on the
// ground; a little less in the air). The steering force is proportional to the speed, so the
// turn rate of full steering hardly depends on it.
constexpr float kTurnPerError = 5.0f;        // degrees per second per degree
constexpr float kFullSteerTurnRate = 60.0f;  // degrees per second
// The slow part of the correction, against slopes that keep pushing the ride aside.
constexpr float kTurnPerErrorSecond = 2.0f;
constexpr float kMaxSteadyTurn = 25.0f;  // degrees per second
// Seconds a ride must have lasted for the ride sphere's stop to end it.
constexpr float kShortestRide = 0.5f;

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

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    float len2 = glm::dot(d, d);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + d * t));
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto cross = [](Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; };
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Distance between two stretches in the plane.
float SegmentToSegment(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    if (SegmentsCross(a, b, c, d)) return 0.0f;
    return std::min(std::min(SegmentDistance(a, c, d), SegmentDistance(b, c, d)),
                    std::min(SegmentDistance(c, a, b), SegmentDistance(d, a, b)));
}

}  // namespace

// ---------------------------------------------------------------- skill

AutopilotSkill AutopilotSkill::FromSkill(float value) {
    AutopilotSkill s;
    s.skill = std::clamp(std::isfinite(value) ? value : 1.0f, 0.0f, 1.0f);
    const float lack = 1.0f - s.skill;
    s.followsLine = s.skill > 0.0f;
    s.aimWander = lack * 9.0f;
    s.reactionTime = lack * 0.25f;
    s.overshoot = 1.0f + lack * 1.0f;
    return s;
}

// ---------------------------------------------------------------- racing line

RacingLineGuide::RacingLineGuide(const content::TrackLayout& layout) {
    float total = 0.0f;
    for (const content::RacingLinePoint& p : layout.racingLine) {
        Vector2 q = Flat(p.position);
        if (!points_.empty()) total += glm::length(q - points_.back());
        points_.push_back(q);
        widths_.push_back(p.width);
        cumulative_.push_back(total);
    }
    auto add = [this](Vector2 a, Vector2 b, float radius) {
        Obstacle o{a, b, radius, std::min(a.y, b.y) - radius, std::max(a.y, b.y) + radius};
        longestObstacle_ = std::max(longestObstacle_, o.zMax - o.zMin);
        obstacles_.push_back(o);
    };
    for (const content::TreePlacement& t : layout.trees) {
        if (!t.solid) continue;
        // The trunk is what a ride hits; the crown is out of reach.
        Vector2 p = Flat(t.position);
        add(p, p, t.trunkRadius + 0.15f);
    }
    for (const content::DangerPlacement& d : layout.dangers) {
        Vector2 c = Flat(d.position);
        if (d.kind == content::DangerKind::Log) {
            float r = d.size.x * 0.5f;
            float half = std::max(0.0f, 0.5f * std::max(d.size.z, d.size.x) - r);
            Vector2 dir(std::sin(d.yaw * Deg2Rad), std::cos(d.yaw * Deg2Rad));
            add(c - dir * half, c + dir * half, r);
        } else {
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
    std::sort(trees_.begin(), trees_.end(),
              [](const Tree& a, const Tree& b) { return a.along < b.along; });
}

bool RacingLineGuide::TreeAhead(Vector3 position, Vector3& tree) const {
    constexpr float kNearest = 10.0f, kFurthest = 400.0f;
    const float maxSlope = std::tan(40.0f * Deg2Rad);
    const Projection here = Project(position);
    auto first = std::lower_bound(trees_.begin(), trees_.end(), here.along + kNearest,
                                  [](const Tree& t, float along) { return t.along < along; });
    const Tree* edge = nullptr;
    for (auto it = first; it != trees_.end() && it->along < here.along + kFurthest; ++it) {
        if (std::fabs(it->offset - here.offset) > (it->along - here.along) * maxSlope) continue;
        if (it->inCorridor) {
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
    for (int i = std::max(0, centre - 4); i <= std::min(last, centre + 3); ++i) {
        Vector2 a = points_[i], b = points_[i + 1], d = b - a;
        float len2 = glm::dot(d, d);
        float t = len2 > 0.0f ? glm::dot(p - a, d) / len2 : 0.0f;
        float tc = std::clamp(t, i == 0 ? -INFINITY : 0.0f, i == last ? INFINITY : 1.0f);
        Vector2 q = a + d * tc;
        float dist = glm::length(p - q);
        if (dist < best) {
            best = dist;
            float cross = d.y * (p.x - a.x) - d.x * (p.y - a.y);
            out.offset = cross >= 0.0f ? dist : -dist;
            out.along = cumulative_[i] + tc * std::sqrt(len2);
            float w = widths_[i] + (widths_[i + 1] - widths_[i]) * std::clamp(tc, 0.0f, 1.0f);
            out.halfWidth = w * 0.5f;
        }
    }
    return out;
}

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
    const Vector2 q = a + dir * (along - cumulative_[i]) + right * offset;
    return Vector3(q.x, 0.0f, q.y);
}

float RacingLineGuide::HalfWidthAt(float along) const {
    if (widths_.empty()) return 0.0f;
    if (widths_.size() == 1) return widths_[0] * 0.5f;
    const int i = SegmentAt(along);
    const float len = cumulative_[i + 1] - cumulative_[i];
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
        if (it->zMax < zLo) continue;
        if (SegmentToSegment(a, b, it->a, it->b) < it->radius + clearance) return false;
    }
    return true;
}

// ---------------------------------------------------------------- steering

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

// ---------------------------------------------------------------- finger

bool FingerGestures::Press(int screenWidth, int screenHeight) {
    if (down_) return true;
    if (liftedLastFrame_) {
        liftedLastFrame_ = false;
        return false;
    }
    const float h = static_cast<float>(screenHeight);
    // A third of the way up from the bottom edge, far below the buttons along the top.
    float y = std::floor(h * 0.3f);
    if (h - y <= kTopBand) y = h - kTopBand - 50.0f;
    if (y < 0.0f || screenWidth <= 0) return false;
    width_ = static_cast<float>(screenWidth);
    centreX_ = std::floor(width_ * 0.5f);
    position_ = Vector2(centreX_, y);
    balance_ = commanded_ = 0.0f;
    unheard_ = 0;
    down_ = true;
    Emit(engine::InputEvent::Type::PointerDown);
    return true;
}

void FingerGestures::Lift() {
    if (!down_) return;
    down_ = false;
    liftedLastFrame_ = true;
    Emit(engine::InputEvent::Type::PointerUp);
}

void FingerGestures::Steer(float wanted, float angle) {
    liftedLastFrame_ = false;
    if (!down_) return;
    // First-order modulation: once the finger has moved the angle is full left or full right, so
    // each frame picks the sign that keeps the running difference between the wanted steering
    // and the signs asked for small. The ride hears a drag two frames later, so the sum counts
    // what was asked for, not what the angle shows yet.
    balance_ = std::clamp(balance_ + std::clamp(wanted, -1.0f, 1.0f) - commanded_, -2.0f, 2.0f);
    const float want = balance_ >= 0.0f ? 1.0f : -1.0f;
    const float applied = angle > 0.5f ? 1.0f : (angle < -0.5f ? -1.0f : 0.0f);
    if (want != commanded_) {
        commanded_ = want;
        unheard_ = 0;
        Move(want);
    } else if (applied != commanded_ && ++unheard_ > 3) {
        // A drag in a frame without a physics step is overwritten before the ride sees it.
        unheard_ = 0;
        Move(commanded_);
    } else {
        if (applied == commanded_) unheard_ = 0;
        // Stating the position every frame keeps a stray real mouse from dragging the finger.
        Emit(engine::InputEvent::Type::PointerMove);
    }
}

void FingerGestures::Move(float direction) {
    // Any sideways motion saturates the steering, so the finger moves one pixel away from the
    // middle of the screen but up to six back towards it, and never wanders off the screen.
    const float fromCentre = position_.x - centreX_;
    const bool outwards = fromCentre == 0.0f || (fromCentre > 0.0f) == (direction > 0.0f);
    const float step = outwards ? 1.0f : std::clamp(std::fabs(fromCentre), 1.0f, 6.0f);
    position_.x = std::clamp(position_.x + direction * step, 1.0f, std::max(1.0f, width_ - 2.0f));
    Emit(engine::InputEvent::Type::PointerMove);
}

void FingerGestures::Emit(engine::InputEvent::Type type) {
    if (sink_) sink_(engine::InputEvent{type, position_});
}

// ---------------------------------------------------------------- autopilot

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
}

void Autopilot::EndRide() {
    if (rideEndTime_ < 0.0f) rideEndTime_ = engine::Time::time();
}

void Autopilot::FindRide() {
    // Looking through every object of a track is not free; a missing part is looked for again
    // every few frames.
    if (sphere_ && player_ && play_) return;
    if (searchCooldown_-- > 0) return;
    searchCooldown_ = 5;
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

bool Autopilot::UpdateLayout() {
    if (fixedLayout_) return guide_ != nullptr;
    auto* settings = engine::FindObjectOfType<content::TrackSettings>();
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
    if (!finger_->IsDown()) {
        finger_->Press(engine::Screen::width(), engine::Screen::height());
        framesWithoutAngle_ = 0;
        return;
    }
    // A held finger that the steering does not hear (a load reset the gesture, or a real
    // pointer was lifted meanwhile) is lifted and put down again. Only frames with physics steps
    // count: a paused game hears nothing.
    const std::uint64_t steps = engine::Application::Current().fixedStepCount();
    if (events > 0)
        framesWithoutAngle_ = 0;
    else if (steps != lastStepCount_)
        ++framesWithoutAngle_;
    lastStepCount_ = steps;
    if (framesWithoutAngle_ > 12) {
        finger_->Lift();
        return;
    }
    if (!startHeadingSet_) {
        startHeading_ = HeadingOf(TravelDirection(RideState{state.position, {}, state.forward}));
        startHeadingSet_ = true;
    }
    const float dt = engine::Time::deltaTime();
    SteeringDecision d;
    if (!UpdateLayout()) {
        d = AutopilotSteering::HoldHeading(state, startHeading_);
    } else if (!skill_.followsLine) {
        d = AutopilotSteering(*guide_).IntoTrees(state, startHeading_, targetTree_);
    } else {
        const float offset = AimWander(dt);
        d = AutopilotSteering(*guide_).Decide(state, offset, skill_.overshoot);
    }
    // Against a steady push aside (the slope across the corridor) the heading error is summed up.
    steadyTurn_ = std::clamp(steadyTurn_ + kTurnPerErrorSecond * d.headingError * dt,
                             -kMaxSteadyTurn, kMaxSteadyTurn);
    const float steer = std::clamp(d.steer + steadyTurn_ / kFullSteerTurnRate, -1.0f, 1.0f);
    // A slower rider acts on what it saw a moment ago.
    delayed_.push_back(steer);
    const std::size_t delayFrames =
        dt > 0.0f ? static_cast<std::size_t>(skill_.reactionTime / dt + 0.5f) : 0;
    while (delayed_.size() > delayFrames + 1) delayed_.pop_front();
    finger_->Steer(delayed_.front(), angle_);
}

}  // namespace fw
