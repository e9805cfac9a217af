// The autopilot: its finger keeps to the rules of the touch steering (presses below the top
// band, sideways drags only), its steering turns towards the racing line from either side and
// around obstacles, a skilled ride on a real track reaches the finish through the real input
// path while skill 0 ends in a tree, and the whole program, run headless, ends by itself after
// the ride and reports it.
#include "testkit/engine_fixture.h"

#include "testkit/program_run.h"
#include "testkit/ride_fixture.h"

#include "app/autopilot.h"
#include "app/autopilot_skill.h"
#include "app/autopilot_steering.h"
#include "app/finger_gestures.h"
#include "app/program.h"
#include "app/racing_line_guide.h"
#include "app/ride_report.h"
#include "content/track/track_description.h"
#include "content/track/track_generator.h"
#include "content/track/track_scene_builder.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "ride/input/input_handler_mobile.h"
#include "ride/input/input_handler_system.h"
#include "ride/sphere/rear_sphere.h"
#include "ride/sphere/sphere_controller.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace fw {
namespace {

using engine::InputEvent;
using engine::Vector3;

// A straight racing line down +z from z = 0 to 600, 40 m wide, with the given obstacles.
content::TrackLayout StraightLayout() {
    content::TrackLayout layout;
    for (int i = 0; i <= 120; ++i) {
        content::RacingLinePoint p;
        p.position = Vector3(0.0f, 0.0f, 5.0f * static_cast<float>(i));
        p.width = 40.0f;
        layout.racingLine.push_back(p);
    }
    return layout;
}

// ---------------------------------------------------------------- the finger

// The touch steering as the finger meets it: a drag swings the angle fully to its side, a
// still finger keeps the angle, a lifted one steers nothing while the angle eases back to
// straight (3 a second). The events of a frame reach it in the next one, as through the
// application's input. Every event is recorded with its frame and the angle of the moment.
struct TouchRide {
    struct Event {
        InputEvent event;
        int frame;
        float angle;  // the ride's angle when the event was made
    };
    std::vector<Event> events;
    std::vector<InputEvent> pending;
    bool down = false;
    float angle = 0.0f;
    float lastX = 0.0f;
    int frame = 0;

    FingerGestures::Sink Sink() {
        return [this](const InputEvent& e) {
            events.push_back({e, frame, angle});
            pending.push_back(e);
        };
    }
    // One frame of dt seconds: the last frame's events, then the steering's step.
    void Frame(float dt) {
        for (const InputEvent& e : pending) {
            if (e.type == InputEvent::Type::PointerDown) {
                down = true;
            } else if (e.type == InputEvent::Type::PointerUp) {
                down = false;
            } else if (e.type == InputEvent::Type::PointerMove && down && e.position.x != lastX) {
                angle = e.position.x > lastX ? 1.0f : -1.0f;
            }
            lastX = e.position.x;
        }
        pending.clear();
        if (!down)
            angle = angle > 0.0f ? std::max(0.0f, angle - 3.0f * dt)
                                 : std::min(0.0f, angle + 3.0f * dt);
        ++frame;
    }
    float Steered() const { return down ? angle : 0.0f; }
};

constexpr float kFrame = 1.0f / 60.0f;

// Rides a finger through a wanted steering given per frame; returns the steering applied in
// each frame.
template <typename Wanted>
std::vector<float> RideFinger(FingerGestures& finger, TouchRide& ride, int frames, Wanted wanted) {
    std::vector<float> steered;
    for (int i = 0; i < frames; ++i) {
        finger.Steer(wanted(i), ride.angle, kFrame);
        ride.Frame(kFrame);
        steered.push_back(ride.Steered());
    }
    return steered;
}

TEST(FingerGesturesTest, PressesBelowTheTopBandAndDragsOnlySideways) {
    struct Case {
        int width, height;
        bool canPress;
    };
    const Case cases[] = {{828, 1792, true}, {1080, 2400, true}, {480, 640, true}, {320, 330, true},
                          {400, 300, true},  {400, 280, false},  {828, 250, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        TouchRide ride;
        FingerGestures finger(ride.Sink());
        EXPECT_EQ(finger.Press(c.width, c.height), c.canPress);
        engine::Xorshift128 rng(7);
        for (int frame = 0; frame < 1200; ++frame) {
            // Wanted steering that swings slowly, with stretches of straight.
            const float swing = std::sin(static_cast<float>(frame) * 0.01f);
            const float wanted = (std::fabs(swing) < 0.3f ? 0.0f : swing) + rng.Range(-0.2f, 0.2f);
            finger.Steer(wanted, ride.angle, kFrame);
            ride.Frame(kFrame);
            if (frame % 400 == 399) {
                finger.Lift();
                EXPECT_FALSE(finger.InGesture());
                // Right after a lift the press waits a frame: the same frame would end the new
                // gesture as soon as it began.
                EXPECT_FALSE(finger.Press(c.width, c.height));
                EXPECT_EQ(finger.Press(c.width, c.height), c.canPress);
            }
        }
        int presses = 0, lifts = 0, moves = 0, liftFrame = -10;
        float y = -1.0f;
        for (const TouchRide::Event& r : ride.events) {
            const InputEvent& e = r.event;
            ASSERT_NE(e.type, InputEvent::Type::KeyDown);
            if (e.type == InputEvent::Type::PointerDown) {
                ++presses;
                EXPECT_GT(static_cast<float>(c.height) - e.position.y,
                          InputHandlerMobile::TopDeadZone);
                EXPECT_GE(e.position.y, 0.0f);
                // The finger's own presses come at least a frame after its lifts (the test's
                // own lifts press again at once, after the refused first try).
                if (liftFrame >= 0 && r.frame != liftFrame) {
                    EXPECT_GT(r.frame, liftFrame + 1);
                }
                y = e.position.y;
            } else if (e.type == InputEvent::Type::PointerMove) {
                ++moves;
                EXPECT_EQ(e.position.y, y) << "drags are horizontal";
            } else if (e.type == InputEvent::Type::PointerUp) {
                ++lifts;
                liftFrame = r.frame;
            }
            EXPECT_GE(e.position.x, 0.0f);
            EXPECT_LE(e.position.x, static_cast<float>(c.width));
        }
        if (c.canPress) {
            EXPECT_GE(presses, 4);
            EXPECT_GE(lifts, 3);
            EXPECT_GT(moves, 900);
        } else {
            EXPECT_TRUE(ride.events.empty());
        }
    }
}

TEST(FingerGesturesTest, HoldsAverageToTheWantedSteeringAndChangeNoOftenerThanTheDwell) {
    for (float wanted : {-1.0f, -0.6f, -0.25f, 0.0f, 0.1f, 0.4f, 0.8f}) {
        SCOPED_TRACE(wanted);
        TouchRide ride;
        FingerGestures finger(ride.Sink());
        ASSERT_TRUE(finger.Press(828, 1792));
        const int frames = 60 * 12;
        const std::vector<float> steered =
            RideFinger(finger, ride, frames, [&](int) { return wanted; });
        // Over any three seconds the steering applied comes out as the wanted one.
        for (int from = 60; from + 180 <= frames; from += 90) {
            float sum = 0.0f;
            for (int i = from; i < from + 180; ++i) sum += steered[i];
            EXPECT_NEAR(sum / 180.0f, wanted, 0.1f) << "from frame " << from;
        }
        // A change (a drag to the other side, or a lift) is held at least the dwell, so changes
        // come a few times a second at most, not from frame to frame.
        int changes = 0, last = -1000;
        float side = 0.0f, lastX = 828.0f / 2.0f;
        // The dwell: the calm one for a small correction, the short one for a strong turn.
        const float dwell =
            FingerGestures::kCalmDwell +
            (FingerGestures::kDwell - FingerGestures::kCalmDwell) * std::fabs(wanted);
        const int dwellFrames = static_cast<int>(std::ceil(dwell / kFrame - 1e-3f));
        for (const TouchRide::Event& r : ride.events) {
            bool change = false;
            if (r.event.type == InputEvent::Type::PointerUp) {
                change = true;
                side = 0.0f;
            } else if (r.event.type == InputEvent::Type::PointerMove &&
                       r.event.position.x != lastX) {
                const float to = r.event.position.x > lastX ? 1.0f : -1.0f;
                change = to != side;
                side = to;
            }
            if (r.event.type != InputEvent::Type::PointerUp) lastX = r.event.position.x;
            if (!change) continue;
            ++changes;
            EXPECT_GE(r.frame - last, dwellFrames) << "frame " << r.frame;
            last = r.frame;
        }
        EXPECT_LT(static_cast<float>(changes) / 12.0f, 6.0f);
        // However long it steers one way, the finger stays near the middle.
        EXPECT_NEAR(finger.Position().x, 414.0f, 40.0f);
    }
}

TEST(FingerGesturesTest, StraightIsReachedByALiftThatLetsTheAngleEaseBack) {
    TouchRide ride;
    FingerGestures finger(ride.Sink());
    ASSERT_TRUE(finger.Press(828, 1792));
    // Full right long enough for the hold to have earned its boost, then straight on.
    RideFinger(finger, ride, 185, [](int) { return 1.0f; });
    ASSERT_EQ(ride.angle, 1.0f);
    const std::size_t before = ride.events.size();
    const std::vector<float> steered = RideFinger(finger, ride, 90, [](int) { return 0.0f; });
    int lift = -1, press = -1;
    float angleAtPress = 1.0f;
    for (std::size_t i = before; i < ride.events.size(); ++i) {
        const TouchRide::Event& r = ride.events[i];
        if (r.event.type == InputEvent::Type::PointerUp && lift < 0) lift = r.frame;
        if (r.event.type == InputEvent::Type::PointerDown && lift >= 0 && press < 0) {
            press = r.frame;
            angleAtPress = r.angle;
        }
        // No drag to the other side on the way to straight.
        if (r.event.type == InputEvent::Type::PointerMove && lift < 0) {
            EXPECT_EQ(r.event.position.x, ride.events[before].event.position.x);
        }
    }
    ASSERT_GE(lift, 0) << "straight comes from a lift";
    EXPECT_LT(lift - 185, 10) << "soon after it is wanted";
    ASSERT_GT(press, lift + 1) << "and the finger presses again, not in the next frame";
    EXPECT_LT(std::fabs(angleAtPress), 0.5f) << "once the angle has eased back";
    EXPECT_TRUE(finger.IsDown());
    // Over the next second and a half the ride goes straight on.
    float sum = 0.0f;
    for (float v : steered) sum += v;
    EXPECT_LT(std::fabs(sum / static_cast<float>(steered.size())), 0.15f);
}

// ---------------------------------------------------------------- the steering decision

TEST(AutopilotSteeringTest, TurnsTowardsTheLineFromEitherSide) {
    const content::TrackLayout layout = StraightLayout();
    const RacingLineGuide guide(layout);
    const AutopilotSteering steering(guide);
    struct Case {
        const char* what;
        float x;           // offset from the line
        float heading;     // degrees, + to the right
        int expectedSign;  // of the steering
    };
    const Case cases[] = {
        {"left of the line, heading down it", -6.0f, 0.0f, +1},
        {"right of the line, heading down it", 6.0f, 0.0f, -1},
        {"on the line, heading right", 0.0f, 25.0f, -1},
        {"on the line, heading left", 0.0f, -25.0f, +1},
        {"left, heading back across too steeply", -2.0f, 40.0f, -1},
        {"right, heading back across too steeply", 2.0f, -40.0f, +1},
        {"far left, heading away", -12.0f, -30.0f, +1},
        {"far right, heading away", 12.0f, 30.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RideState s;
        s.position = Vector3(c.x, 0.0f, 100.0f);
        const float h = c.heading * engine::Mathf::Deg2Rad;
        s.velocity = Vector3(std::sin(h), 0.0f, std::cos(h)) * 20.0f;
        s.forward = engine::Vec3::Normalized(s.velocity);
        const SteeringDecision d = steering.Decide(s);
        EXPECT_EQ(d.steer > 0.0f ? 1 : (d.steer < 0.0f ? -1 : 0), c.expectedSign)
            << "steer " << d.steer;
        EXPECT_GT(d.aim.z, s.position.z) << "aims ahead";
    }
}

TEST(AutopilotSteeringTest, AimsAroundWhatBlocksTheWayAndKeepsOffTheEdges) {
    content::TrackLayout layout = StraightLayout();
    content::DangerPlacement rock;
    rock.position = Vector3(0.0f, 0.0f, 112.0f);
    rock.size = Vector3(2.0f);
    layout.dangers.push_back(rock);
    content::TreePlacement tree;
    tree.position = Vector3(-3.0f, 0.0f, 130.0f);
    layout.trees.push_back(tree);
    const RacingLineGuide guide(layout);
    EXPECT_EQ(guide.ObstacleCount(), 2u);
    const AutopilotSteering steering(guide);

    RideState s;
    s.position = Vector3(0.0f, 0.0f, 100.0f);
    s.velocity = Vector3(0.0f, 0.0f, 15.0f);
    EXPECT_FALSE(guide.PathClear(s.position, Vector3(0.0f, 0.0f, 125.0f), 1.0f));
    const SteeringDecision d = steering.Decide(s);
    EXPECT_TRUE(guide.PathClear(s.position, d.aim, AutopilotSteering::kBallClearance));
    EXPECT_GT(std::fabs(d.aim.x), 1.0f);
    EXPECT_NE(d.steer, 0.0f);

    // An aim asked for far aside stays well inside the corridor.
    const SteeringDecision wide = steering.Decide(s, 50.0f);
    EXPECT_LT(wide.aim.x, 20.0f - 4.0f);
    EXPECT_GT(wide.steer, 0.0f);
}

TEST(AutopilotSteeringTest, GoesForTheNearestRivalItCanReachSafely) {
    content::TrackLayout layout = StraightLayout();
    content::DangerPlacement rock;
    rock.position = Vector3(-6.0f, 0.0f, 115.0f);
    rock.size = Vector3(2.0f);
    layout.dangers.push_back(rock);
    const RacingLineGuide guide(layout);
    const AutopilotSteering steering(guide);
    // The ride: on the line at z = 100, heading down it at 20 m/s.
    RideState s;
    s.position = Vector3(0.0f, 0.0f, 100.0f);
    s.velocity = Vector3(0.0f, 0.0f, 20.0f);
    struct Case {
        const char* what;
        std::vector<Vector3> rivals;
        std::optional<Vector3> chased;
    };
    const Case cases[] = {
        {"none on the track", {}, std::nullopt},
        {"ahead to the right", {{4.0f, 0.0f, 120.0f}}, Vector3(4.0f, 0.0f, 120.0f)},
        {"ahead to the left", {{-3.0f, 0.0f, 130.0f}}, Vector3(-3.0f, 0.0f, 130.0f)},
        {"the nearer of two",
         {{2.0f, 0.0f, 135.0f}, {-2.0f, 0.0f, 112.0f}},
         Vector3(-2.0f, 0.0f, 112.0f)},
        {"too far ahead", {{0.0f, 0.0f, 145.0f}}, std::nullopt},
        {"behind", {{1.0f, 0.0f, 90.0f}}, std::nullopt},
        {"beside, too sharp a turn", {{10.0f, 0.0f, 104.0f}}, std::nullopt},
        {"behind a rock", {{-9.0f, 0.0f, 125.0f}}, std::nullopt},
        {"a rock in the run-out past it", {{-2.5f, 0.0f, 106.0f}}, std::nullopt},
        {"near the forest at the edge", {{17.0f, 0.0f, 135.0f}}, std::nullopt},
        {"behind a rock, another one clear",
         {{-9.0f, 0.0f, 125.0f}, {3.0f, 0.0f, 132.0f}},
         Vector3(3.0f, 0.0f, 132.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<SteeringDecision> d = steering.TowardsRival(s, c.rivals);
        ASSERT_EQ(d.has_value(), c.chased.has_value());
        if (!d) continue;
        EXPECT_EQ(d->aim, *c.chased);
        // Steers towards it: right for a rival to the right.
        EXPECT_EQ(d->steer > 0.0f, c.chased->x > 0.0f) << "steer " << d->steer;
    }
}

TEST(AutopilotSteeringTest, TheGuideMeasuresAlongAndAcrossTheLine) {
    const RacingLineGuide guide(StraightLayout());
    EXPECT_FLOAT_EQ(guide.Length(), 600.0f);
    struct Case {
        Vector3 at;
        float along, offset;
    };
    const Case cases[] = {{{0, 0, 0}, 0, 0},
                          {{3, 5, 50}, 50, 3},
                          {{-4, 0, 250}, 250, -4},
                          {{0, 0, -10}, -10, 0},
                          {{2, 0, 620}, 620, 2}};
    for (const Case& c : cases) {
        const auto p = guide.Project(c.at);
        EXPECT_NEAR(p.along, c.along, 1e-3f);
        EXPECT_NEAR(p.offset, c.offset, 1e-3f);
        const Vector3 back = guide.PointAt(c.along, c.offset);
        EXPECT_NEAR(back.x, c.at.x, 1e-3f);
        EXPECT_NEAR(back.z, c.at.z, 1e-3f);
    }
    EXPECT_FLOAT_EQ(guide.HalfWidthAt(300.0f), 20.0f);
}

TEST(AutopilotSkillTest, LessSkillStraysMoreAndSkillZeroLeavesTheLine) {
    const AutopilotSkill best = AutopilotSkill::FromSkill(1.0f);
    const AutopilotSkill mid = AutopilotSkill::FromSkill(0.5f);
    const AutopilotSkill none = AutopilotSkill::FromSkill(0.0f);
    EXPECT_TRUE(best.followsLine);
    EXPECT_EQ(best.aimWander, 0.0f);
    EXPECT_EQ(best.reactionTime, 0.0f);
    EXPECT_EQ(best.overshoot, 1.0f);
    EXPECT_TRUE(mid.followsLine);
    EXPECT_GT(mid.aimWander, 0.0f);
    EXPECT_GT(mid.reactionTime, 0.0f);
    EXPECT_GT(mid.overshoot, 1.0f);
    EXPECT_FALSE(none.followsLine);
    // Out-of-range values are brought into 0 .. 1.
    EXPECT_EQ(AutopilotSkill::FromSkill(3.0f).skill, 1.0f);
    EXPECT_EQ(AutopilotSkill::FromSkill(-1.0f).skill, 0.0f);
    EXPECT_EQ(AutopilotSkill::FromSkill(NAN).skill, 1.0f);
}

// ---------------------------------------------------------------- rides on a real track

// The short test track with a bare ride rig: the ride sphere, its rear marker and the touch
// producer, fed by nothing but the autopilot's finger through the application's input.
class AutopilotRideTest : public testing::RideTest {
public:
    static constexpr const char* kTrack = "Track_Test";

    void SetUp() override {
        RideTest::SetUp();
        // The autopilot moves its finger once a rendered frame: frames at the display's rate.
        face->SetFrameTime(1.0 / 60.0);
        events.clear();
        firstDanger.reset();
        dangers = finishes = 0;
        content::TrackSceneBuilder::ClearDecorators();
        content::RegisterTrackScene(app->sceneManager().registry(), kTrack);
        layout = content::TrackGenerator::Generate(content::TrackDescription::Load(kTrack));
        ASSERT_FALSE(layout.IsEmpty());
        ASSERT_TRUE(app->sceneManager().LoadScene(kTrack));
        Frames(3);

        AddSceneManager();
        auto* input = Make("Input");
        input->AddComponent<InputHandlerSystem>();
        input->AddComponent<InputHandlerMobile>();

        const content::Marker& start = layout.playerStart;
        const engine::Quaternion yaw = engine::Quat::Euler(0.0f, start.yaw, 0.0f);
        const testing::RideSphere ride = AddRideSphere();
        engine::GameObject* ball = ride.object;
        ball->transform()->SetPositionAndRotation(start.position + Vector3(0, 0.55f, 0), yaw);
        ball->GetComponent<physics::SphereCollider>()->SetRadius(0.5f);
        ride.body->SetMass(2.0f);
        sphere = ride.sphere;
        auto* rearObject = Make("RearSphere");
        rearObject->SetActive(false);
        rearObject->transform()->SetPosition(ball->transform()->position() -
                                             yaw * Vector3(0, 0, 2.0f));
        auto* rear = rearObject->AddComponent<RearSphere>();
        rear->TargetSphereController = sphere;
        rearObject->SetActive(true);
        ball->SetActive(true);
        keep.push_back(sphere->ContactWithDanger().Add([this](void*) { ++dangers; }));
        keep.push_back(sphere->Finish().Add([this](void*, const FinishArgs&) { ++finishes; }));
        TrackLoaded(sphere);
        Frames(1);
    }
    void TearDown() override {
        keep.clear();
        content::TrackSceneBuilder::ClearDecorators();
        RideTest::TearDown();
    }

    // Rides until the finish or for the given frames; returns how far along the line it got.
    float Ride(float skill, int frames) {
        auto* pilot = Make("Autopilot")->AddComponent<Autopilot>();
        pilot->SetSkill(skill);
        pilot->SetSink([this](const InputEvent& e) {
            events.push_back(e);
            if (auto* current = engine::Application::TryCurrent()) current->QueueInput(e);
        });
        sphere->UpdateActiveStatus(true);
        for (int i = 0; i < frames && finishes == 0; ++i) {
            Frames(1);
            if (dangers > 0 && !firstDanger) firstDanger = sphere->Position();
        }
        return RacingLineGuide(layout).Project(sphere->Position()).along;
    }

    content::TrackLayout layout;
    SphereController* sphere = nullptr;
    std::vector<InputEvent> events;
    std::optional<Vector3> firstDanger;
    int dangers = 0;
    int finishes = 0;
    std::vector<engine::ScopedConnection> keep;
};

TEST_F(AutopilotRideTest, ASkilledRideReachesTheFinishWithTheRulesOfTheTouchSteering) {
    const float along = Ride(1.0f, 60 * 40);
    EXPECT_EQ(finishes, 1) << "stopped " << along << " m along the line";
    EXPECT_EQ(dangers, 0);
    // It steered, and only with what a finger can do.
    int presses = 0, drags = 0;
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::PointerDown) {
            ++presses;
            EXPECT_GT(static_cast<float>(engine::Screen::height()) - e.position.y,
                      InputHandlerMobile::TopDeadZone);
        }
        if (e.type == InputEvent::Type::PointerMove && e.position.x != events.front().position.x)
            ++drags;
        EXPECT_EQ(e.position.y, events.front().position.y);
    }
    EXPECT_GE(presses, 1);
    EXPECT_GT(drags, 50);
    EXPECT_NE(sphere->RotationAngle(), 0.0f);
}

TEST_F(AutopilotRideTest, SkillZeroRidesIntoATreeAndGetsLessFarThanASkilledRide) {
    const float unskilled = Ride(0.0f, 60 * 12);
    EXPECT_GE(dangers, 1);
    EXPECT_EQ(finishes, 0);
    ASSERT_TRUE(firstDanger.has_value());
    // What it hit was a tree.
    float nearest = INFINITY;
    for (const content::TreePlacement& t : layout.trees)
        if (t.solid)
            nearest =
                std::min(nearest, glm::length(engine::Vector2(t.position.x - firstDanger->x,
                                                              t.position.z - firstDanger->z)));
    EXPECT_LT(nearest, 2.0f);

    // A skilled ride of the same length from the same start gets further.
    TearDown();
    SetUp();
    const float skilled = Ride(1.0f, 60 * 12);
    EXPECT_EQ(dangers, 0);
    EXPECT_GT(skilled, unskilled + 20.0f);
}

// Rivals standing where a test puts them, in place of the path mover of a track with rivals.
class RivalsOnTheTrack : public engine::Behaviour, public IWayPathLoaderMover {
public:
    const std::vector<EnemyActive>& Enemies() const override { return rivals; }
    const PlayerPathList& PathList() const override { return paths; }
    engine::Event<>& PlayerDestroyEnemy() override { return destroyed; }
    void Save() override {}

    std::vector<EnemyActive> rivals;
    PlayerPathList paths;
    engine::Event<> destroyed;
};

TEST_F(AutopilotRideTest, ASkilledRideGoesForARivalStillRidingAndLeavesTheOthers) {
    // A spot beside the line ahead of the start that a ride can reach on a clear straight way.
    const RacingLineGuide guide(layout);
    const float start = guide.Project(layout.playerStart.position).along;
    std::optional<Vector3> spot;
    for (float along = start + 80.0f; along < start + 200.0f && !spot; along += 5.0f)
        for (float offset : {5.0f, -5.0f}) {
            const Vector3 p = guide.PointAt(along, offset);
            if (!spot && offset < guide.HalfWidthAt(along) - 6.0f &&
                guide.PathClear(guide.PointAt(along - 40.0f, 0.0f), p, 2.0f))
                spot = p;
        }
    ASSERT_TRUE(spot.has_value());
    struct Case {
        const char* what;
        bool active, finished;
        bool chased;
    };
    const Case cases[] = {{"riding", true, false, true},
                          {"knocked off", false, false, false},
                          {"at the end of its path", true, true, false}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        auto* mover = Make("Rivals")->AddComponent<RivalsOnTheTrack>();
        mover->rivals.emplace_back(nullptr, nullptr, nullptr, c.active, nullptr, -1, 0, *spot);
        mover->rivals.back().IsFinished = c.finished;
        // Rides until well past the rival, noting how near it came.
        float nearest = INFINITY;
        auto* pilot = Make("Autopilot")->AddComponent<Autopilot>();
        pilot->SetSink([](const InputEvent& e) {
            if (auto* current = engine::Application::TryCurrent()) current->QueueInput(e);
        });
        sphere->UpdateActiveStatus(true);
        for (int i = 0; i < 60 * 20 && guide.Project(sphere->Position()).along <
                                           guide.Project(*spot).along + 20.0f;
             ++i) {
            Frames(1);
            const Vector3 p = sphere->Position();
            nearest = std::min(nearest, glm::length(engine::Vector2(p.x - spot->x, p.z - spot->z)));
        }
        EXPECT_EQ(dangers, 0);
        if (c.chased) {
            EXPECT_LT(nearest, 1.5f);
        } else {
            EXPECT_GT(nearest, 2.5f);
        }
    }
}

// The whole program, as a bot or CI runs it: the ride ends by itself shortly after the finish
// or the crash, and the summary line says which.
TEST(AutopilotProgramTest, AHeadlessAutoplayRunEndsAfterTheRideAndReportsIt) {
    struct Case {
        const char* skill;
        const char* level;
        const char* played;
        const char* outcome;
    };
    const Case cases[] = {
        {"1", "2", ", scene Track_02, level 2, finished in ", ""},
        {"0", "1", ", scene Track_01, level 1, died after ", " km/h, top speed "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        const auto [status, out] = testing::RunTheProgram(
            {"--headless", "--autoplay", "--level", c.level, "--autoplay-skill", c.skill},
            "autopilot-" + std::string(c.skill));
        EXPECT_EQ(status, 0);
        ASSERT_EQ(out.rfind("freewheel: ", 0), 0u) << out;
        EXPECT_NE(out.find(" fixed steps, "), std::string::npos) << out;
        EXPECT_NE(out.find(c.played), std::string::npos) << out;
        EXPECT_NE(out.find(c.outcome), std::string::npos) << out;
        // The rivals of the track close the line.
        EXPECT_NE(out.find(" km/h, rivals "), std::string::npos) << out;
        EXPECT_NE(out.find(", knocked "), std::string::npos) << out;
        EXPECT_EQ(out.back(), '\n') << out;
        // Ended by itself, long before the ten minutes a ride without an end would get.
        const int frames = std::stoi(out.substr(11));
        EXPECT_LT(frames, 60 * 90) << out;
    }
}

}  // namespace
}  // namespace fw
