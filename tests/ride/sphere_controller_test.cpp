// The ride sphere's rules that decide a race: the speed cap with and without the upgrade, the
// danger threshold, ground counting across a reset, boost timing, the steering angle's return
// and which finish type the finish zone ends.
#include "testkit/engine_fixture.h"

#include "testkit/ride_fixture.h"

#include "contracts/shell/i_scene_manager.h"
#include "platform/behaviour.h"
#include "platform/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ride/input/input_handler.h"
#include "ride/input/input_handler_system.h"
#include "ride/sphere/sphere_controller.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {
namespace {

using engine::KeyCode;
using engine::Vector3;

// One physics step per frame, no gravity: only the sphere's own forces and rules act.
class SphereControllerTest : public testing::RideTest {
public:
    // The input objects exist before the sphere's object is activated, and the listeners are
    // connected before the track loads, so they also hear what loading raises.
    void SetUp() override {
        RideTest::SetUp();
        NoGravity();
        AddSceneManager();
        Make("InputSystem")->AddComponent<InputHandlerSystem>();
        Make("Keys")->AddComponent<InputHandler>();
        const testing::RideSphere ride = AddRideSphere();
        body = ride.body;
        sphere = ride.sphere;
        ride.object->SetActive(true);
        keep.push_back(sphere->ChangeVelocity().Add(
            [this](void*, const VelocityChangeArgs& e) { speeds.push_back(e.Velocity()); }));
        keep.push_back(sphere->GroundStatusChange().Add(
            [this](void*, const PlayerGroundArgs& e) { ground.push_back(e.IsGround()); }));
        keep.push_back(sphere->ContactWithDanger().Add([this](void*) { ++dangers; }));
        keep.push_back(sphere->Finish().Add([this](void*, const FinishArgs&) { ++finishes; }));
        keep.push_back(sphere->RotationAngleChange().Add(
            [this](void*, const RotationAngleArgs& e) { angles.push_back(e.Angle()); }));
        TrackLoaded(sphere);
        Frames(1);
        // Drops the speeds reported while the track loaded and the first frame ran; tests that
        // count reports start from an empty list.
        speeds.clear();
    }
    // A static object with a tag the sphere reacts to.
    physics::BoxCollider* Tagged(const std::string& tag, bool trigger = false) {
        // Parked far from the sphere so that physics makes no contact by itself; the tests hand
        // the collider to the sphere's handlers, or move it into the path.
        auto* go = Make(tag);
        go->SetTag(tag);
        go->transform()->SetPosition({100, 100, 100});
        auto* box = go->AddComponent<physics::BoxCollider>();
        box->SetIsTrigger(trigger);
        return box;
    }
    // Calls the handler directly, without a physics step. The collision carries just the collider,
    // so the tag and the sphere's own state are what a test varies.
    void Enter(physics::Collider* other) {
        sphere->OnCollisionEnter(physics::Collision(nullptr, other, {}, {}, {}));
    }
    void Exit(physics::Collider* other) {
        sphere->OnCollisionExit(physics::Collision(nullptr, other, {}, {}, {}));
    }

    physics::Rigidbody* body = nullptr;
    SphereController* sphere = nullptr;
    std::vector<float> speeds;
    std::vector<bool> ground;
    std::vector<float> angles;
    int dangers = 0;
    int finishes = 0;
    // Declared last and so destroyed first: the listeners are disconnected before the lists and
    // counters they write to go away.
    std::vector<engine::ScopedConnection> keep;
};

TEST_F(SphereControllerTest, SpeedCapAppliesTheUpgradeOnlyAboveTheBaseCap) {
    struct Case {
        float bonus, speed, expected;
    };
    // The base cap is 20. With a bonus of 0.1 a speed of exactly 20 stays, while 20.01 is over the
    // cap and becomes 20 x 1.1 = 22; 12 is left alone, so the bonus does not scale ordinary
    // speeds.
    const Case cases[] = {
        {0.0f, 20.0f, 20.0f}, {0.0f, 20.01f, 20.0f}, {0.0f, 35.0f, 20.0f},
        {0.1f, 20.0f, 20.0f}, {0.1f, 20.01f, 22.0f}, {0.1f, 12.0f, 12.0f},
    };
    sphere->UpdateActiveStatus(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bonus << " " << c.speed);
        sphere->SetMaxSpeedBonus(c.bonus);
        sphere->SetVelocity({0, 0, c.speed});
        // Emptied right before the single frame, so the size check proves one speed report per
        // physics step.
        speeds.clear();
        Frames(1);
        ASSERT_EQ(speeds.size(), 1u);
        EXPECT_NEAR(speeds[0], c.expected, 1e-4f);
        EXPECT_NEAR(engine::Vec3::Magnitude(sphere->Velocity()), c.expected, 1e-3f);
    }
}

TEST_F(SphereControllerTest, DangerCountsFromExactlyTheThresholdSpeed) {
    struct Case {
        const char* tag;
        float speed;
        int dangers;
    };
    // The threshold of 10 is inclusive: 10.0 counts and 9.99 does not. Terrain and Ramp stay
    // harmless even at three times that speed, so the tag decides as well as the speed.
    const Case cases[] = {{"Tree", 10.0f, 1}, {"Tree", 9.99f, 0},    {"Danger", 10.0f, 1},
                          {"Tree", 30.0f, 1}, {"Terrain", 30.0f, 0}, {"Ramp", 30.0f, 0}};
    sphere->UpdateActiveStatus(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tag << " " << c.speed);
        dangers = 0;
        sphere->SetVelocity({0, 0, c.speed});
        Enter(Tagged(c.tag));
        EXPECT_EQ(dangers, c.dangers);
    }
    // After the finish no tree kills.
    sphere->OnTriggerEnter(*Tagged("FinishZone", true));
    dangers = 0;
    // This speed did count against a tree in the table above, so only the finish explains the zero
    // below.
    sphere->SetVelocity({0, 0, 30});
    Enter(Tagged("Tree"));
    EXPECT_EQ(dangers, 0);
}

// A real head-on hit: the step that reports the contact has already stopped the sphere, yet the
// speed it came in with is what counts.
TEST_F(SphereControllerTest, AHeadOnHitCountsTheSpeedBeforeTheImpact) {
    struct Case {
        float speed;
        int dangers;
    };
    // One speed on each side of the threshold of 10. Reading the speed after the impact would miss
    // the danger at 18.
    for (const Case c : {Case{18.0f, 1}, Case{8.0f, 0}}) {
        SCOPED_TRACE(c.speed);
        auto* tree = Tagged("Tree");
        tree->SetSize({4, 4, 0.5f});
        // The box is 0.5 deep and centred 1 m ahead, so its near face is 0.75 m from the sphere's
        // centre. At 8 m/s and 0.02 s a step the ten frames cover up to 1.6 m, enough to hit it.
        tree->transform()->SetPosition(sphere->transform()->position() + Vector3(0, 0, 1.0f));
        sphere->UpdateActiveStatus(true);
        dangers = 0;
        sphere->SetVelocity({0, 0, c.speed});
        Frames(10);
        // Guards the slow case: without a real hit, zero dangers would pass for the wrong reason.
        EXPECT_LT(engine::Vec3::Magnitude(sphere->Velocity()), c.speed * 0.5f) << "no impact";
        EXPECT_EQ(dangers, c.dangers);
        engine::GameObject::Destroy(tree->gameObject());
        sphere->transform()->SetPosition({0, 0, 0});
        Frames(1);
    }
}

TEST_F(SphereControllerTest, GroundStaysUntilTheLastContactEndsAndSurvivesAReset) {
    auto* terrain = Tagged("Terrain");
    auto* ramp = Tagged("Ramp");
    Enter(terrain);
    Enter(ramp);
    // Two contacts but one event: only the first contact and the end of the last one change the
    // status.
    EXPECT_EQ(ground, (std::vector<bool>{true}));
    Exit(ramp);
    EXPECT_TRUE(sphere->IsGrounded());
    Exit(terrain);
    EXPECT_FALSE(sphere->IsGrounded());
    EXPECT_EQ(ground, (std::vector<bool>{true, false}));

    // A contact open before the reset does not count down when it ends afterwards.
    ground.clear();
    Enter(terrain);
    // The reset drops the open contact without raising an event; the list checked below still
    // holds just the true from the entry.
    sphere->MyAwake();
    EXPECT_FALSE(sphere->IsGrounded());
    // If this late exit took a count from 0 to -1, the ramp below would only bring it back to 0
    // and the sphere would stay airborne.
    Exit(terrain);
    EXPECT_EQ(ground, (std::vector<bool>{true}));
    Enter(ramp);
    EXPECT_TRUE(sphere->IsGrounded());
    EXPECT_EQ(ground, (std::vector<bool>{true, true}));
}

TEST_F(SphereControllerTest, BoostNeedsMoreThanThreeSecondsOfPedallingAtSpeed) {
    // Quarter-second frames keep the game time exact.
    engine::Time::SetMaximumDeltaTime(1.0f);
    face->SetFrameTime(0.25);
    // Equal to the frame time, which keeps one physics step per frame.
    engine::Time::SetFixedDeltaTime(0.25f);
    sphere->UpdateActiveStatus(true);
    sphere->SetVelocity({0, 0, 16});  // airborne without gravity: the speed stays
    face->KeyDown(KeyCode::UpArrow);
    Frames(1);
    Frames(12);  // exactly 3 s since the press
    EXPECT_EQ(sphere->SpeedBoost(), 1.0f);
    // 3.25 s, the first frame past the limit; reaching 3 s exactly is not enough.
    Frames(1);
    EXPECT_FLOAT_EQ(sphere->SpeedBoost(), 1.1f);
    // The wait starts over at each boost: twelve frames are again exactly 3 s, and the thirteenth
    // adds the next 0.1.
    Frames(12);
    EXPECT_FLOAT_EQ(sphere->SpeedBoost(), 1.1f);
    Frames(1);
    EXPECT_FLOAT_EQ(sphere->SpeedBoost(), 1.2f);
    // One frame below 15 m/s puts the boost back.
    sphere->SetVelocity({0, 0, 14.9f});
    Frames(1);
    EXPECT_EQ(sphere->SpeedBoost(), 1.0f);
}

TEST_F(SphereControllerTest, SteeringReturnsToZeroInAThirdOfASecond) {
    face->KeyDown(KeyCode::RightArrow);
    Frames(10);
    EXPECT_EQ(sphere->RotationAngle(), 50.0f);
    face->KeyUp(KeyCode::RightArrow);
    Frames(1);  // the release is seen after this frame's physics step
    angles.clear();
    // 50 degrees in a third of a second is 150 a second, or 3 per step of 0.02 s, so 16 steps
    // leave 50 - 48 = 2.
    Frames(16);  // 16 steps of 3 degrees
    EXPECT_NEAR(sphere->RotationAngle(), 2.0f, 1e-3f);
    // A full step would overshoot to -1; the angle has to end at exactly 0.
    Frames(1);
    EXPECT_EQ(sphere->RotationAngle(), 0.0f);
    EXPECT_EQ(angles.size(), 17u);
    EXPECT_EQ(angles.back(), 0.0f);
    Frames(5);
    // Once at zero the angle is no longer reported: 17 steps gave 17 events and five more frames
    // add none.
    EXPECT_EQ(angles.size(), 17u);
}

TEST_F(SphereControllerTest, OnlyTheFinishZoneTypeEndsTheRideInTheZone) {
    sphere->FinishType = PlayerFinishType::BonusRuler;
    sphere->OnTriggerEnter(*Tagged("FinishZone", true));
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(sphere->IsFinished());
    // The ignored zone must leave no finished state behind, since the same sphere now has to
    // finish normally.
    sphere->FinishType = PlayerFinishType::FinishZone;
    auto* zone = Tagged("FinishZone", true);
    sphere->OnTriggerEnter(*zone);
    // A repeated entry into the same zone must not raise a second finish.
    sphere->OnTriggerEnter(*zone);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(sphere->IsFinished());
}

TEST_F(SphereControllerTest, BrakingRaisesDragUntilStillThenStopsOnce) {
    int stops = 0;
    keep.push_back(sphere->Stopped().Add([&stops](void*) { ++stops; }));
    sphere->UpdateActiveStatus(true);
    sphere->SetVelocity({0, 0, 10});
    sphere->Stop();
    EXPECT_FLOAT_EQ(body->drag(), 5.2f);  // 5, raised in the same frame by 0.02 s x 10
    Frames(1);
    // Each further frame adds the same 0.02 x 10 = 0.2 on top of the 5.2.
    EXPECT_FLOAT_EQ(body->drag(), 5.4f);
    EXPECT_EQ(stops, 0);
    Frames(200);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(sphere->IsActive());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(sphere->Velocity(), Vector3(0.0f));
    // Remembered after the stop, to show that braking has ended and drag no longer grows.
    const float drag = body->drag();
    Frames(5);
    EXPECT_EQ(body->drag(), drag);
    EXPECT_EQ(stops, 1);
}

TEST_F(SphereControllerTest, ResetReportsARotatedTerrainAndWaitsKinematic) {
    auto* go = Make("Hill");
    go->AddComponent<physics::Terrain>();
    sphere->UpdateActiveStatus(true);
    {
        // This capture ends with its block, so the check on the unrotated terrain stays apart from
        // the one on the rotated terrain.
        testing::LogCapture log;
        sphere->MyAwake();
        EXPECT_EQ(log.Count("Terrain Hill"), 0);
    }
    // A reset sphere waits inactive and kinematic, so a test that calls MyAwake has to activate it
    // again before it can move.
    EXPECT_FALSE(sphere->IsActive());
    EXPECT_TRUE(body->isKinematic());
    go->transform()->SetRotation(engine::Quat::Euler(0, 10, 0));
    testing::LogCapture log;
    sphere->MyAwake();
    EXPECT_EQ(log.Count("<color=red>Error: </color> Terrain Hill должен быть с нулевыми углами "
                        "вращения в глобальных координатах!"),
              1);
}

TEST_F(SphereControllerTest, DriveActsOnlyOnTheGroundAndSteeringTurnsRight) {
    auto* hill = Make("Hill")->AddComponent<physics::Terrain>();
    hill->SetTerrainData(std::make_shared<physics::TerrainData>());
    // The hill was made after set-up, and the reset is where the sphere examines terrains, so it
    // runs again here.
    sphere->MyAwake();
    sphere->UpdateActiveStatus(true);
    sphere->SetVelocity({0, 0, 5});
    face->KeyDown(KeyCode::UpArrow);
    Frames(5);
    // Airborne: no drive, and without steering nothing else pushes.
    EXPECT_NEAR(sphere->Velocity().z, 5.0f, 1e-4f);
    // Grounds the sphere through its handler alone; it touches nothing, so the speed gained below
    // comes from the drive.
    Enter(Tagged("Terrain"));
    Frames(5);
    const Vector3 driven = sphere->Velocity();
    EXPECT_GT(driven.z, 5.1f);
    // Without steering the drive pushes straight ahead, which makes the sideways speed below the
    // work of the right key.
    EXPECT_NEAR(driven.x, 0.0f, 1e-4f);
    face->KeyDown(KeyCode::RightArrow);
    Frames(5);
    EXPECT_GT(sphere->Velocity().x, 0.0f);
    EXPECT_GT(sphere->RotationAngle(), 0.0f);
}

}  // namespace
}  // namespace fw
