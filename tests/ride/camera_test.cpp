// The chase camera's phases (pre-start orbit, rigid follow with the steering swing, the jump and
// look after a crash, the finish orbit with its confetti), its reference pose with the layer
// culling, and the three followers that keep effects near the rider.
#include "testkit/engine_fixture.h"

#include "testkit/ride_fixture.h"
#include "testkit/vector_matchers.h"

#include "contracts/race/i_player_system.h"
#include "contracts/race/resurection_state.h"
#include "contracts/ride/i_bicycle.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/behaviour.h"
#include "platform/particles/particle_system.h"
#include "platform/prefab.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ride/camera/camera_simply_follower.h"
#include "ride/camera/offset_mover.h"
#include "ride/camera/snow_fx_follower.h"
#include "ride/camera/warp_effect.h"

#include <cmath>
#include <string>
#include <vector>

namespace fw {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;

using testing::ExpectNear;
using testing::FakeBicycle;
using testing::FakePlayController;
using testing::FakePlayer;
using testing::FakePlayerSystem;
using testing::FakeTrackSphere;

constexpr float kDt = testing::RideTest::kStep;
constexpr float kDeg = 3.14159265358979f / 180.0f;

// A horizontal unit vector at `degrees` clockwise from +z seen from above (+x is to the right of
// +z on screen), written out without the engine's rotations.
Vector3 Heading(float degrees) {
    return {std::sin(degrees * kDeg), 0.0f, std::cos(degrees * kDeg)};
}

// Clockwise angle from +z seen from above of a vector's horizontal part, in degrees.
float HeadingOf(Vector3 v) {
    return std::atan2(v.x, v.z) / kDeg;
}

float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

// Counts the copies of the test's confetti template and keeps their effects.
struct ConfettiLog {
    static inline std::vector<engine::GameObject*> spawned;
};

// A scene with the services the camera listens to, a rider on a front and a rear sphere, and the
// camera placed 2 m above and 4 m behind the front sphere, looking slightly down, with its rig set
// up the way a scene sets it (references filled before it wakes).
class CameraTest : public testing::RideTest {
public:
    static constexpr Vector3 kStartOffset{0.0f, 2.0f, -4.0f};

    void SetUp() override {
        RideTest::SetUp();
        ConfettiLog::spawned.clear();
        engine::Prefabs::Register("TestConfetti", [](engine::GameObject& root) {
            auto* p = root.AddComponent<render::ParticleSystem>();
            p->main.playOnAwake = false;
            ConfettiLog::spawned.push_back(&root);
        });

        AddSceneManager();
        playController = Make("PlayController")->AddComponent<FakePlayController>();
        system = Make("PlayerSystem")->AddComponent<FakePlayerSystem>();
        front = Make("FrontSphere")->transform();
        rear = Make("RearSphere")->transform();
        rear->SetPosition({0, 0, -2});
        body = Make("Body")->transform();
        body->SetPosition({0, 1, 0});

        app->SuspendAwake();
        auto* cameraObject = Make("Camera");
        cameraObject->transform()->SetPositionAndRotation(kStartOffset,
                                                          Quat::LookRotation({0.0f, -0.3f, 1.0f}));
        renderCamera = cameraObject->AddComponent<render::Camera>();
        camera = cameraObject->AddComponent<CameraSimplyFollower>();
        // The rider comes after the camera, so only the execution order puts the camera last.
        player = AddRider(front);
        player->body = body;
        bike = Make("Bicycle")->AddComponent<FakeBicycle>();
        player->bicycle = bike;
        camera->FrontWheelSphereTransform = front;
        camera->RearWheelSphereTransform = rear;
        camera->player = player;
        camera->finishConfettiFX = "TestConfetti";
        app->ResumeAwake();
        // In a track the restore comes before the camera's first late pass; here play is started
        // before any restore, so the camera (playing, not following) holds its authored pose
        // through the frame in which it starts.
        StartPlaying();
        Frames(1);
    }

    void Restore() { system->Restore(); }
    void LoadComplete() { scenes->RaiseLoadComplete(); }
    void UnloadComplete() { scenes->RaiseUnloadComplete(); }
    void StartPlaying() { playController->RaiseStartPlaying(LevelArgs(1, 0, false, "Track")); }
    void Finish() { player->RaiseFinish(front->position()); }
    void Die(Vector3 velocity) { player->RaiseDie(velocity); }
    // Restored in the plain way and riding.
    void Ride() {
        Restore();
        StartPlaying();
        Frames(1);
    }
    Transform* cam() { return camera->transform(); }

    FakePlayController* playController = nullptr;
    FakePlayerSystem* system = nullptr;
    Transform* front = nullptr;
    Transform* rear = nullptr;
    Transform* body = nullptr;
    render::Camera* renderCamera = nullptr;
    CameraSimplyFollower* camera = nullptr;
    FakePlayer* player = nullptr;
    FakeBicycle* bike = nullptr;
};

TEST_F(CameraTest, LoadAndRestoreChooseTheOrbitOrTheRideByTheReviveFlag) {
    struct Case {
        bool restore;  // RestoreComplete, otherwise SceneLoadComplete alone
        bool revive;
        CameraState expected;
    };
    const Case cases[] = {{true, false, CameraState::Tutorial},
                          {true, true, CameraState::Playing},
                          {false, false, CameraState::Tutorial},
                          {false, true, CameraState::Playing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "restore " << c.restore << " revive " << c.revive);
        // From any state: the last life ended in a crash.
        Die({0, 0, 1});
        ASSERT_EQ(camera->State(), CameraState::Die);
        ResurectionState::IsResurrectionRequired = c.revive;
        if (c.restore)
            Restore();
        else
            LoadComplete();
        EXPECT_EQ(camera->State(), c.expected);
        ResurectionState::IsResurrectionRequired = false;
    }
}

TEST_F(CameraTest, AfterAReviveTheCameraRidesAtOnceWithoutTheOrbit) {
    ResurectionState::IsResurrectionRequired = true;
    cam()->SetPosition({1, 2, -3});
    Restore();
    ResurectionState::IsResurrectionRequired = false;  // the ride sphere clears it a step later
    EXPECT_EQ(camera->State(), CameraState::Playing);
    EXPECT_TRUE(camera->IsFollowedOn());
    // The ride sphere is put on the crash spot; no StartPlaying needed, no orbit.
    front->SetPosition({20, -5, 40});
    rear->SetPosition({20, -5, 38});
    Frames(3);
    EXPECT_EQ(camera->State(), CameraState::Playing);
    ExpectNear(cam()->position(), Vector3(21, -3, 37));
}

TEST_F(CameraTest, StartPlayingOnlyEndsThePreStartOrbit) {
    Restore();
    EXPECT_EQ(camera->State(), CameraState::Tutorial);
    StartPlaying();
    EXPECT_EQ(camera->State(), CameraState::Playing);

    Die({0, 0, 5});
    StartPlaying();
    EXPECT_EQ(camera->State(), CameraState::Die);

    Ride();
    Finish();
    Frames(60);
    ASSERT_EQ(camera->State(), CameraState::FinishAndBreak);
    StartPlaying();
    EXPECT_EQ(camera->State(), CameraState::FinishAndBreak);
}

TEST_F(CameraTest, ReferencePoseSetsLayerCullingAndIsRetakenAtEveryRestore) {
    // Taken when the camera started.
    ExpectNear(camera->CameraRelativePositionAtStart(), kStartOffset);
    const auto& distances = renderCamera->layerCullDistances();
    for (int layer = 0; layer < render::Camera::kLayerCount; ++layer) {
        SCOPED_TRACE(layer);
        float expected = 0.0f;  // the far plane
        if (layer == 8 || layer == 9 || layer == 10 || layer == 13 || layer == 15) expected = 300;
        if (layer == 11 || layer == 12 || layer == 14) expected = 100;
        EXPECT_EQ(distances[layer], expected);
    }
    EXPECT_FALSE(camera->IsFollowedOn());

    // A new track: the scene placed everything elsewhere, the rider faces +x.
    renderCamera->SetLayerCullDistance(8, 5.0f);
    front->SetPosition({50, 10, 50});
    rear->SetPosition({48, 10, 50});
    cam()->SetPosition({47, 13, 50});
    player->transform()->SetRotation(Quat::LookRotation(Vec3::right));
    Restore();
    ExpectNear(camera->CameraRelativePositionAtStart(), Vector3(-3, 3, 0));
    EXPECT_EQ(renderCamera->layerCullDistances()[8], 300.0f);
    EXPECT_TRUE(camera->IsFollowedOn());

    // The heading at the restore is the reference: riding straight on changes nothing.
    StartPlaying();
    Frames(2);
    ExpectNear(cam()->position(), Vector3(47, 13, 50));
}

TEST_F(CameraTest, WithoutSteeringTheOffsetTurnsWithTheRidersHeading) {
    struct Case {
        float startHeading;  // the rider's heading at the restore, clockwise from above
        float heading;       // its heading now
    };
    const Case cases[] = {{0, 0}, {0, 90}, {0, 180}, {0, -45}, {90, 0}, {-30, 60}};
    const Vector3 startForward = cam()->forward();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startHeading << " -> " << c.heading);
        front->SetPosition({0, 0, 0});
        rear->SetPosition(-Heading(c.startHeading) * 2.0f);
        cam()->SetPositionAndRotation(kStartOffset, Quat::LookRotation(startForward));
        player->transform()->SetRotation(Quat::LookRotation(Heading(c.startHeading)));
        Restore();
        StartPlaying();

        const Vector3 f{5, -1, 7};
        front->SetPosition(f);
        rear->SetPosition(f - Heading(c.heading) * 2.0f);
        player->TurnInLatePass(Quat::LookRotation(Heading(c.heading)));
        Frames(1);

        // The start offset turned clockwise from above by the change of heading.
        const float turn = (c.heading - c.startHeading) * kDeg;
        const Vector3 o = kStartOffset;
        const Vector3 expected{o.x * std::cos(turn) + o.z * std::sin(turn), o.y,
                               -o.x * std::sin(turn) + o.z * std::cos(turn)};
        ExpectNear(cam()->position(), f + expected);
        const Vector3 s = startForward;
        ExpectNear(cam()->forward(), {s.x * std::cos(turn) + s.z * std::sin(turn), s.y,
                                      -s.x * std::sin(turn) + s.z * std::cos(turn)});
    }
}

TEST_F(CameraTest, SteeringSwingsTheCameraAboutTheBicyclesLongAxisLikeItsBank) {
    struct Case {
        float heading;
        float steering;
    };
    const Case cases[] = {{0, 12}, {0, -12}, {0, 5}, {90, 12}, {90, -7}, {200, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "heading " << c.heading << " steering " << c.steering);
        player->transform()->SetRotation(Quat::identity);
        front->SetPosition({0, 0, 0});
        rear->SetPosition({0, 0, -2});
        cam()->SetPosition(kStartOffset);
        bike->steering = 0.0f;
        Restore();
        StartPlaying();

        player->transform()->SetRotation(Quat::LookRotation(Heading(c.heading)));
        rear->SetPosition(-Heading(c.heading) * 2.0f);
        bike->steering = c.steering;
        Frames(1);

        // Positive steering turns right: the camera's height tips towards the bicycle's right by
        // the steering angle, as the bicycle's top banks into the turn.
        const Vector3 back = -Heading(c.heading) * 4.0f;
        const Vector3 right = Heading(c.heading + 90.0f);
        const float a = c.steering * kDeg;
        ExpectNear(cam()->position(),
                   back + right * (2.0f * std::sin(a)) + Vector3(0, 2.0f * std::cos(a), 0));
    }
}

TEST_F(CameraTest, TheSwingFollowsTheRidersCurrentBicycleUnlessARigIsSet) {
    auto* other = Make("OtherBicycle")->AddComponent<FakeBicycle>();
    other->steering = 12.0f;
    bike->steering = 0.0f;
    Ride();
    ExpectNear(cam()->position(), kStartOffset);

    // The rider switches to the other bicycle: its steering swings the camera now.
    player->bicycle = other;
    Frames(1);
    ExpectNear(cam()->position(), {2 * std::sin(12 * kDeg), 2 * std::cos(12 * kDeg), -4});

    // A rig set in the scene wins over the rider's current one.
    camera->bicycle = bike;
    Frames(1);
    ExpectNear(cam()->position(), kStartOffset);
}

TEST_F(CameraTest, DeathJumpsThreeMetresAlongTheVelocityThenOnlyLooksAtTheBody) {
    struct Case {
        Vector3 velocity;
        Vector3 jump;
    };
    const Case cases[] = {{{0, 0, 10}, {0, 0, 3}},
                          {{0, -6, 8}, {0, -1.8f, 2.4f}},
                          {{0.3f, 0, -0.4f}, {1.8f, 0, -2.4f}},
                          {{0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z);
        front->SetPosition({0, 0, 0});
        cam()->SetPosition(kStartOffset);
        body->SetPosition({0, 1, 0});
        Ride();
        const Vector3 before = cam()->position();
        Die(c.velocity);
        EXPECT_EQ(camera->State(), CameraState::Die);
        ExpectNear(cam()->position(), before + c.jump);

        // The body flies on, the front sphere too; the camera stays and turns after the body.
        for (int i = 0; i < 20; ++i) {
            body->SetPosition({0.5f * i, 1.0f + 0.3f * i, 2.0f + 0.8f * i});
            front->SetPosition({0.0f, 0.0f, 0.5f * i});
            Frames(1);
            ExpectNear(cam()->position(), before + c.jump);
            const Vector3 toBody = Vec3::Normalized(body->position() - cam()->position());
            const Vector3 view = cam()->forward();
            EXPECT_NEAR(Vec3::Angle(toBody, view), 30.0f, 0.05f);
            EXPECT_LT(view.y, toBody.y);                 // below the body, not above
            EXPECT_NEAR(cam()->right().y, 0.0f, 1e-4f);  // no roll
        }
    }
}

TEST_F(CameraTest, DeathLooksAtTheCurrentRigsBodyWhenTheRiderNamesNone) {
    player->body = nullptr;
    bike->deformationRoot = body;
    body->SetPosition({2, 0, 6});
    Ride();
    Die({0, 0, 10});
    Frames(1);
    const Vector3 toBody = Vec3::Normalized(body->position() - cam()->position());
    EXPECT_NEAR(Vec3::Angle(toBody, cam()->forward()), 30.0f, 0.05f);
    EXPECT_LT(cam()->forward().y, toBody.y);
}

TEST_F(CameraTest, FinishOrbitWaitsApproachesCirclesAnticlockwiseAndEndsAtTheUnload) {
    Ride();
    Finish();
    EXPECT_TRUE(camera->IsFinishAnimationStarted());
    EXPECT_FALSE(camera->IsFinishAnimationFinished());

    // The first second the camera keeps riding along.
    for (int i = 0; i < 48; ++i) {
        front->SetPosition({0, 0, 0.2f * i});
        rear->SetPosition({0, 0, 0.2f * i - 2});
        Frames(1);
        ASSERT_EQ(camera->State(), CameraState::Playing) << i;
        ExpectNear(cam()->position(), front->position() + kStartOffset);
    }
    EXPECT_TRUE(ConfettiLog::spawned.empty());
    Frames(4);
    ASSERT_EQ(camera->State(), CameraState::FinishAndBreak);

    // One confetti, 3 m up and 3 m ahead of the front wheel, played.
    const Vector3 wheel = front->position();
    ASSERT_EQ(ConfettiLog::spawned.size(), 1u);
    ExpectNear(ConfettiLog::spawned[0]->transform()->position(), wheel + Vector3(0, 3, 3));
    EXPECT_TRUE(ConfettiLog::spawned[0]->GetComponent<render::ParticleSystem>()->isPlaying());
    // A second finish during the orbit starts nothing new.
    Finish();

    // It approaches at 2.5 m/s and never faster; the orbit itself moves slower, so it catches up.
    Vector3 last = cam()->position();
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const float step = Vec3::Distance(cam()->position(), last);
        if (i < 10) {
            EXPECT_NEAR(step, 2.5f * kDt, 1e-4f) << i;
        }
        EXPECT_LE(step, 2.5f * kDt + 1e-4f) << i;
        last = cam()->position();
    }
    // Caught up: 2.5 m out and 1.25 m above the wheel, going round anticlockwise from above at
    // 0.13 turns per second, looking at a point 1 m above the wheel.
    float heading = HeadingOf(cam()->position() - wheel);
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        const Vector3 offset = cam()->position() - wheel;
        EXPECT_NEAR(std::hypot(offset.x, offset.z), 2.5f, 1e-3f);
        EXPECT_NEAR(offset.y, 1.25f, 1e-4f);
        const float now = HeadingOf(offset);
        EXPECT_NEAR(Wrap(now - heading), -0.13f * 360.0f * kDt, 1e-3f) << i;
        heading = now;
        ExpectNear(cam()->forward(), Vec3::Normalized(wheel + Vec3::up - cam()->position()));
    }
    EXPECT_EQ(ConfettiLog::spawned.size(), 1u);

    // The track goes away: the orbit stops where it is.
    UnloadComplete();
    EXPECT_FALSE(camera->IsFollowedOn());
    EXPECT_FALSE(camera->IsFinishAnimationStarted());
    EXPECT_TRUE(camera->IsFinishAnimationFinished());
    const Vector3 stopped = cam()->position();
    Frames(20);
    ExpectNear(cam()->position(), stopped);
}

TEST_F(CameraTest, FinishOrbitStartsBehindTheLevelHeadingWithConfettiAheadOfTheWheel) {
    // The rider faces +x and downhill; the camera rides exactly where the orbit begins: 2.5 m
    // behind the wheel along the level heading and 1.25 m up.
    player->transform()->SetRotation(Quat::LookRotation({1, -0.5f, 0}));
    rear->SetPosition({-2, 1, 0});
    cam()->SetPosition({-2.5f, 1.25f, 0});
    Ride();
    Finish();
    Frames(52);
    ASSERT_EQ(camera->State(), CameraState::FinishAndBreak);

    // The confetti goes 3 m up and 3 m along the rider's own (sloping) forward axis.
    ASSERT_EQ(ConfettiLog::spawned.size(), 1u);
    ExpectNear(ConfettiLog::spawned[0]->transform()->position(),
               Vector3(0, 3, 0) + Vec3::Normalized({1, -0.5f, 0}) * 3.0f);

    // A few orbit frames in, still on the circle, a little anticlockwise from behind (-x), which
    // is towards -z.
    const Vector3 offset = cam()->position() - front->position();
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 2.5f, 1e-3f);
    EXPECT_NEAR(offset.y, 1.25f, 1e-4f);
    const float turned = Wrap(HeadingOf(offset) + 90.0f);
    EXPECT_LT(turned, 0.0f);
    EXPECT_GT(turned, -4.0f);
}

TEST_F(CameraTest, FinishConfettiKeepsTheTemplatesUpwardShotAndTheCamerasScene) {
    // Built the way the game's confetti is: a cone that opens along +z, turned to shoot upwards.
    engine::Prefabs::Register("UpwardConfetti", [](engine::GameObject& root) {
        root.AddComponent<render::ParticleSystem>()->main.playOnAwake = false;
        root.transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));
    });
    camera->finishConfettiFX = "UpwardConfetti";
    Ride();
    Finish();
    Frames(52);
    auto* confetti = engine::GameObject::Find("UpwardConfetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->transform()->parent(), nullptr);
    EXPECT_EQ(confetti->scene(), camera->gameObject()->scene());
    ExpectNear(confetti->transform()->forward(), Vec3::up);
    auto* particles = confetti->GetComponent<render::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(CameraTest, PreStartOrbitCirclesClockwiseFromTheStartAngleWithAPitchedView) {
    player->center = {3, 1, -2};
    // The orbit stays above the rider whichever way the track runs.
    for (const float riderHeading : {0.0f, 180.0f, 90.0f}) {
        SCOPED_TRACE(riderHeading);
        player->transform()->SetRotation(Quat::LookRotation(Heading(riderHeading)));
        camera->tutorialAngle = 140.0f;
        Restore();
        for (int frame = 1; frame <= 60; ++frame) {
            Frames(1);
            if (frame != 1 && frame != 30 && frame != 60) continue;
            SCOPED_TRACE(frame);
            // 140 degrees clockwise from the rider's forward axis at the start, 30 per second on.
            const float angle = 140.0f + 30.0f * kDt * frame;
            EXPECT_NEAR(camera->tutorialAngle, angle, 1e-3f);
            // 2.6 m away, raised 20 degrees above the rider.
            const Vector3 v = Heading(riderHeading + angle) * (2.6f * std::cos(20 * kDeg)) +
                              Vector3(0, 2.6f * std::sin(20 * kDeg), 0);
            ExpectNear(cam()->position(), player->center + v);
            // The view is 20 degrees below the line to a point 1 m above the centre, no roll.
            const Vector3 toTarget =
                Vec3::Normalized(player->center + Vec3::up - cam()->position());
            const Vector3 view = cam()->forward();
            EXPECT_NEAR(Vec3::Angle(toTarget, view), 20.0f, 0.05f);
            EXPECT_LT(view.y, toTarget.y);
            EXPECT_NEAR(HeadingOf(view), HeadingOf(toTarget), 0.05f);
            EXPECT_NEAR(cam()->right().y, 0.0f, 1e-4f);
        }
    }
}

TEST_F(CameraTest, PlayingNeedsARestoreAndStopsAfterTheUnload) {
    // The load alone switches the state but does not turn following on.
    LoadComplete();
    StartPlaying();
    front->SetPosition({0, 0, 10});
    Frames(2);
    ExpectNear(cam()->position(), kStartOffset);

    // The restore takes the camera's placement to the sphere as it is now.
    Restore();
    StartPlaying();
    front->SetPosition({0, 0, 12});
    Frames(1);
    ExpectNear(cam()->position(), Vector3(0, 2, -2));

    UnloadComplete();
    front->SetPosition({0, 0, 30});
    Frames(2);
    ExpectNear(cam()->position(), Vector3(0, 2, -2));
}

// A rider and a ride sphere for the followers.
class FollowerTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        sphere = AddMovedSphere();
        player = AddRider(sphere->transform());
    }
    FakeTrackSphere* sphere = nullptr;
    FakePlayer* player = nullptr;
};

TEST_F(FollowerTest, SpeedLinesShowFromTheActivationSpeedAndTheStagesStayHidden) {
    auto* lines = Make("WarpDefault");
    std::vector<engine::GameObject*> stages{Make("WarpStage1"), Make("WarpStage2"),
                                            Make("WarpStage3")};
    auto* warp = Make("Warp")->AddComponent<WarpEffect>();
    warp->WarpDefault = lines;
    warp->WarpStage1 = stages[0];
    warp->WarpStage2 = stages[1];
    warp->WarpStage3 = stages[2];
    struct Case {
        Vector3 velocity;
        bool shown;
    };
    const Case cases[] = {{{0, 0, 0}, false}, {{0, 0, 9.99f}, false}, {{0, 0, 10}, true},
                          {{6, 0, 8}, true},  {{0, -30, 0}, true},    {{0, 0, 9.9f}, false},
                          {{7, 0, 7}, false}, {{0, 0, 10.01f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Vec3::Magnitude(c.velocity));
        for (auto* s : stages) s->SetActive(true);
        sphere->velocity = c.velocity;
        Frames(1);
        EXPECT_EQ(lines->activeSelf(), c.shown);
        for (auto* s : stages) EXPECT_FALSE(s->activeSelf()) << s->name();
    }
}

TEST_F(FollowerTest, SnowStaysSixteenMetresAheadAlongTheLevelHeadingAndAbove) {
    auto* snow = Make("Snow")->AddComponent<SnowFXFollower>();
    EXPECT_EQ(snow->player.Get(), player);  // found by type
    player->center = {1, 2, 3};
    player->forward = {0.6f, -0.5f, 0.8f};
    Frames(1);
    ExpectNear(snow->transform()->position(), Vector3(1 + 9.6f, 2 + 2.5f, 3 + 12.8f));
    player->forward = {0, 1, 0};
    Frames(1);
    ExpectNear(snow->transform()->position(), Vector3(1, 4.5f, 3));
}

TEST_F(FollowerTest, OffsetFollowerKeepsItsPlacementToTheStartMarker) {
    auto* marker = Make("Start");
    marker->SetTag("PlayerStartPosition");
    marker->transform()->SetPosition({10, 0, 5});
    auto* mover = Make("Decoration")->AddComponent<OffsetMover>();
    mover->transform()->SetPosition({12, 3, 5});
    sphere->transform()->SetPosition({10, 0, 5});
    Frames(1);
    ExpectNear(mover->Offset(), Vector3(-2, -3, 0));
    ExpectNear(mover->transform()->position(), Vector3(12, 3, 5));
    sphere->transform()->SetPosition({100, -20, 7});
    Frames(1);
    ExpectNear(mover->transform()->position(), Vector3(102, -17, 7));
}

TEST_F(FollowerTest, OffsetFollowerWithoutAStartMarkerWarnsAndKeepsItsPlacementToTheSphere) {
    testing::LogCapture log;
    sphere->transform()->SetPosition({4, 0, 0});
    auto* mover = Make("Decoration")->AddComponent<OffsetMover>();
    mover->transform()->SetPosition({5, 1, 0});
    Frames(1);
    EXPECT_TRUE(log.Contains("[OffsetMover] no object tagged PlayerStartPosition"));
    sphere->transform()->SetPosition({14, 0, 0});
    Frames(1);
    ExpectNear(mover->transform()->position(), Vector3(15, 1, 0));
}

}  // namespace
}  // namespace fw
