// The autopilot: its finger keeps to the rules of the touch steering (presses below the top
// band, sideways drags only), its steering turns towards the racing line from either side and
// around obstacles, a skilled ride on a real track reaches the finish through the real input
// path while skill 0 ends in a tree, and the whole program, run headless, ends by itself after
// the ride and reports it.
#include "testkit/engine_fixture.h"

#include "testkit/ride_fixture.h"

#include "app/autopilot.h"
#include "app/autopilot_skill.h"
#include "app/autopilot_steering.h"
#include "app/finger_gestures.h"
#include "app/program.h"
#include "app/racing_line_guide.h"
#include "app/ride_report.h"
#include "content/track/track_generator.h"
#include "content/track/track_scene_builder.h"
#include "content/track/track_spec.h"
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
#include "ride/input/input_handler_mobile.h"
#include "ride/input/input_handler_system.h"
#include "ride/sphere/rear_sphere.h"
#include "ride/sphere/sphere_controller.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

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

struct Recorded {
    std::vector<InputEvent> events;
    FingerGestures::Sink Sink() {
        return [this](const InputEvent& e) { events.push_back(e); };
    }
};

TEST(FingerGesturesTest, PressesBelowTheTopBandAndDragsOnlySideways) {
    struct Case {
        int width, height;
        bool canPress;
    };
    const Case cases[] = {{828, 1792, true}, {1080, 2400, true}, {480, 640, true}, {320, 330, true},
                          {400, 300, true},  {400, 280, false},  {828, 250, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Recorded rec;
        FingerGestures finger(rec.Sink());
        EXPECT_EQ(finger.Press(c.width, c.height), c.canPress);
        engine::Xorshift128 rng(7);
        float angle = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            // Wanted steering that swings slowly; the applied angle takes the sign of the last
            // drag, as the ride's does.
            const float wanted =
                std::sin(static_cast<float>(frame) * 0.02f) + rng.Range(-0.3f, 0.3f);
            const float before = finger.Position().x;
            finger.Steer(wanted, angle);
            if (finger.Position().x != before) angle = finger.Position().x > before ? 1.0f : -1.0f;
            if (frame % 200 == 199) {
                finger.Lift();
                // Right after a lift the press waits a frame: the same frame would end the new
                // gesture as soon as it began.
                EXPECT_FALSE(finger.Press(c.width, c.height));
                EXPECT_EQ(finger.Press(c.width, c.height), c.canPress);
            }
        }
        int presses = 0, moves = 0;
        float y = -1.0f;
        for (const InputEvent& e : rec.events) {
            ASSERT_NE(e.type, InputEvent::Type::KeyDown);
            if (e.type == InputEvent::Type::PointerDown) {
                ++presses;
                EXPECT_GT(static_cast<float>(c.height) - e.position.y,
                          InputHandlerMobile::TopDeadZone);
                EXPECT_GE(e.position.y, 0.0f);
                y = e.position.y;
            } else if (e.type == InputEvent::Type::PointerMove) {
                ++moves;
                EXPECT_EQ(e.position.y, y) << "drags are horizontal";
            }
            EXPECT_GE(e.position.x, 0.0f);
            EXPECT_LE(e.position.x, static_cast<float>(c.width));
        }
        EXPECT_EQ(presses, c.canPress ? 4 : 0);
        if (c.canPress) {
            EXPECT_GT(moves, 500);
        } else {
            EXPECT_TRUE(rec.events.empty());
        }
    }
}

TEST(FingerGesturesTest, SignsOfTheDragsAverageToTheWantedSteering) {
    for (float wanted : {-0.6f, -0.2f, 0.0f, 0.3f, 0.8f}) {
        SCOPED_TRACE(wanted);
        Recorded rec;
        FingerGestures finger(rec.Sink());
        ASSERT_TRUE(finger.Press(828, 1792));
        // The ride's angle: the sign of the last drag, seen one frame late.
        float angle = 0.0f, seen = 0.0f, sum = 0.0f;
        float lastX = finger.Position().x;
        const int frames = 400;
        for (int i = 0; i < frames; ++i) {
            finger.Steer(wanted, seen);
            seen = angle;
            const float x = finger.Position().x;
            if (x != lastX) angle = x > lastX ? 1.0f : -1.0f;
            lastX = x;
            sum += angle;
        }
        EXPECT_NEAR(sum / frames, wanted, 0.08f);
        // The finger stays near the middle however long it steers one way.
        EXPECT_NEAR(finger.Position().x, 414.0f, 40.0f);
    }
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
        layout = content::TrackGenerator::Generate(content::TrackSpec::Load(kTrack));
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
    EXPECT_EQ(presses, 1);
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
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("fw-autopilot-" + std::string(c.skill) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        const std::string dirText = dir.string();
        std::vector<std::string> args = {"freewheel", "--headless", "--autoplay",
                                         "--level",   c.level,      "--autoplay-skill",
                                         c.skill,     "--data-dir", dirText};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        const int status = RunProgram(static_cast<int>(argv.size()), argv.data());
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::filesystem::remove_all(dir);
        // The program adds the rig to every track built after it; later tests build their own.
        content::TrackSceneBuilder::ClearDecorators();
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
