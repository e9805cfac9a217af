// The rider's rules: one death per life, invulnerability after a revive and its restart, finish
// only while alive and the braking after it, speed notifications around the threshold, placement
// on the ride sphere, and the ride sphere reacting to the rider. The rider on the game's own
// bicycle rigs is checked with the rigs (tests/content/rig_rider_test.cpp), the level controller
// hearing it with the shell (tests/shell/level_controller_test.cpp).
#include "testkit/engine_fixture.h"

#include "testkit/ride_fixture.h"
#include "testkit/vector_matchers.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/behaviour.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ride/player/player.h"
#include "ride/sphere/sphere_controller.h"

#include <string>
#include <vector>

namespace fw {
namespace {

using engine::Vector3;

using testing::FakeTrackSphere;
using testing::IsNear;

// The rider rides a fake sphere in a loaded scene.
class PlayerTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        AddSceneManager();
        sphere = Make("Sphere")->AddComponent<FakeTrackSphere>();
        player = Make("Player")->AddComponent<Player>();
        keep.push_back(player->Die().Add(
            [this](void*, const PlayerDieArgs& e) { deaths.push_back(e.Velocity()); }));
        keep.push_back(
            player->Finish().Add([this](void*, const FinishArgs& e) { finishes.push_back(&e); }));
        keep.push_back(player->InvulStatusChange().Add(
            [this](void*, const PlayerInvulArgs& e) { invul.push_back(e.IsInvul()); }));
        keep.push_back(player->ReachVelocityHigh().Add([this](void*) { speedEvents += "H"; }));
        keep.push_back(player->ReachVelocityLow().Add([this](void*) { speedEvents += "L"; }));
        TrackLoaded();
        player->Reset(false);
    }

    FakeTrackSphere* sphere = nullptr;
    Player* player = nullptr;
    std::vector<Vector3> deaths;
    std::vector<const FinishArgs*> finishes;
    std::vector<bool> invul;
    std::string speedEvents;
    std::vector<engine::ScopedConnection> keep;
};

TEST_F(PlayerTest, TwoDangerContactsInOneStepKillOnceWithLastFrameVelocity) {
    sphere->velocityLastFrame = {0, -2, 14};
    sphere->velocity = {0, 0, 0};
    sphere->danger.Invoke(sphere);
    sphere->danger.Invoke(sphere);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], Vector3(0, -2, 14));
    EXPECT_FALSE(player->IsAlive());
    // Every contact repeats the deactivation, even after death.
    EXPECT_EQ(sphere->deactivations, 2);

    // The next reset starts a new life that can die again.
    player->Reset(false);
    sphere->danger.Invoke(sphere);
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(PlayerTest, InvulnerabilityLastsFiveSecondsAndAResetRestartsIt) {
    player->Reset(true);
    EXPECT_TRUE(player->IsInvul());
    EXPECT_EQ(invul, std::vector<bool>({true}));
    EXPECT_EQ(physics::Physics::gravity(), Vector3(0, -9.8f, 0));

    Seconds(3.0f);
    sphere->danger.Invoke(sphere);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(sphere->deactivations, 0);

    // A second revive three seconds in: the same value raises nothing, the five seconds start over.
    player->Reset(true);
    EXPECT_EQ(invul.size(), 1u);
    Seconds(4.9f);
    EXPECT_TRUE(player->IsInvul());
    Seconds(0.2f);
    EXPECT_FALSE(player->IsInvul());
    EXPECT_EQ(invul, std::vector<bool>({true, false}));

    sphere->danger.Invoke(sphere);
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(PlayerTest, ResetWithoutReviveEndsARunningInvulnerability) {
    player->Reset(true);
    Seconds(1.0f);
    player->Reset(false);
    EXPECT_EQ(invul, std::vector<bool>({true, false}));
    Seconds(5.0f);
    EXPECT_EQ(invul.size(), 2u);
}

TEST_F(PlayerTest, FinishIsForwardedOnlyWhileAliveAndBrakesAfterTheDelay) {
    sphere->danger.Invoke(sphere);
    sphere->finish.Invoke(sphere, FinishArgs({1, 2, 3}));
    EXPECT_TRUE(finishes.empty());
    EXPECT_FALSE(player->IsFinished());
    Seconds(1.0f);
    EXPECT_EQ(sphere->stops, 0);

    player->Reset(false);
    const FinishArgs args({1, 2, 3});
    sphere->finish.Invoke(sphere, args);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0], &args);
    Seconds(0.66f);
    EXPECT_EQ(sphere->stops, 0);
    Seconds(0.1f);
    EXPECT_EQ(sphere->stops, 1);

    // A finished rider survives trees: only the first life's death is on record.
    sphere->danger.Invoke(sphere);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(sphere->deactivations, 1);
}

TEST_F(PlayerTest, SpeedNotificationsAlternateAtTheThresholdOnePerStep) {
    struct Case {
        float speed;
        const char* events;  // all events so far
    };
    const Case cases[] = {{9.99f, ""},    {10.0f, "H"},    {25.0f, "H"},   {9.99f, "HL"},
                          {10.0f, "HLH"}, {9.99f, "HLHL"}, {0.0f, "HLHL"}, {10.0f, "HLHLH"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        sphere->velocity = {0, 0, c.speed};
        Frames(1);
        EXPECT_EQ(speedEvents, c.events);
    }

    // Without a loaded scene the speed is not watched.
    scenes->RaiseUnloadBegin();
    sphere->velocity = {0, 0, 0};
    Frames(1);
    EXPECT_EQ(speedEvents, "HLHLH");
}

TEST_F(PlayerTest, SphereEventsAreForwardedWithTheSameRecord) {
    std::vector<const void*> seen;
    std::string plain;
    keep.push_back(player->ChangeVelocity().Add([&](void* sender, const VelocityChangeArgs& e) {
        EXPECT_EQ(sender, static_cast<void*>(player));
        seen.push_back(&e);
    }));
    keep.push_back(player->GroundStatusChange().Add(
        [&](void*, const PlayerGroundArgs& e) { seen.push_back(&e); }));
    keep.push_back(player->ContactWithFinishPlate().Add(
        [&](void*, const PlayerCollisionArgs& e) { seen.push_back(&e); }));
    keep.push_back(player->Shake().Add([&](void*) { plain += "S"; }));
    keep.push_back(player->RampEnter().Add([&](void*) { plain += "R"; }));
    keep.push_back(player->FinishGateReached().Add([&](void*) { plain += "G"; }));
    keep.push_back(player->Stopped().Add([&](void*) {
        EXPECT_FALSE(player->IsStopped());  // raised before the rider stops following
        plain += "T";
    }));

    const VelocityChangeArgs speed(12.0f);
    const PlayerGroundArgs ground(true);
    const PlayerCollisionArgs plate(nullptr);
    sphere->speed.Invoke(sphere, speed);
    sphere->ground.Invoke(sphere, ground);
    sphere->plate.Invoke(sphere, plate);
    sphere->shake.Invoke(sphere);
    sphere->ramp.Invoke(sphere);
    sphere->gate.Invoke(sphere);
    sphere->stopped.Invoke(sphere);
    EXPECT_EQ(seen, std::vector<const void*>({&speed, &ground, &plate}));
    EXPECT_EQ(plain, "SRGT");
    EXPECT_TRUE(player->IsStopped());
}

TEST_F(PlayerTest, RiderKeepsItsStartOffsetTurnedWithTheHeading) {
    // Rider 2 m behind and 1 m above the sphere, facing +z.
    sphere->position = {0, 0, 0};
    player->transform()->SetPosition({0, 1, -2});
    player->Reset(false);

    sphere->RaiseActive(true);
    sphere->position = {10, 0, 0};
    sphere->forward = {1, 0, 0};
    Frames(1);
    EXPECT_THAT(player->transform()->position(), IsNear(Vector3(8, 1, 0)));
    const Vector3 f = player->transform()->rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);

    // A stopped ride, or an inactive sphere, leaves the rider where it is.
    sphere->RaiseActive(false);
    sphere->position = {20, 0, 0};
    Frames(1);
    EXPECT_NEAR(player->transform()->position().x, 8.0f, 1e-4f);
    sphere->RaiseActive(true);
    sphere->stopped.Invoke(sphere);
    Frames(1);
    EXPECT_NEAR(player->transform()->position().x, 8.0f, 1e-4f);
}

// The real ride sphere under the rider: death stops it, invulnerability moves its layer.
class PlayerOnSphereTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        NoGravity();
        AddSceneManager();
        const testing::RideSphere ride = AddRideSphere();
        sphereObject = ride.object;
        body = ride.body;
        sphere = ride.sphere;
        sphereObject->SetActive(true);
        player = Make("Player")->AddComponent<Player>();
        // The sphere looks for the rider when enabled; the rider now exists.
        sphereObject->SetActive(false);
        sphereObject->SetActive(true);
        TrackLoaded(sphere);
        player->Reset(false);
        Frames(1);
    }

    engine::GameObject* sphereObject = nullptr;
    physics::Rigidbody* body = nullptr;
    SphereController* sphere = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerOnSphereTest, DeathMakesTheSphereKinematicAndStill) {
    sphere->Activate();
    sphere->SetVelocity({0, 0, 15});
    Frames(1);
    ASSERT_TRUE(sphere->IsActive());
    int deaths = 0;
    auto c = player->Die().Add([&](void*, const PlayerDieArgs&) { ++deaths; });
    sphere->ContactWithDanger().Invoke(sphere);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(sphere->IsActive());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(engine::Vec3::Magnitude(sphere->Velocity()), 0.0f);
    c.Disconnect();
}

TEST_F(PlayerOnSphereTest, InvulnerabilityMovesTheSphereToItsOwnLayer) {
    player->Reset(true);
    EXPECT_EQ(sphereObject->layer(), RideLayers::kInvulSphere);
    player->Reset(false);
    EXPECT_EQ(sphereObject->layer(), RideLayers::kPlayerSphere);
}

}  // namespace
}  // namespace fw
