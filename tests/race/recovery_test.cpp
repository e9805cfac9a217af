// The player's recovery: the rig put back to its creation state and onto the start marker after
// every load, the ride sphere placed on the crash point after a revive (and only then), the
// crash position stored at a fail, and the whole revive in the real shell.
#include "testkit/engine_fixture.h"
#include "testkit/main_scene_fixture.h"

#include "testkit/ride_fixture.h"
#include "testkit/vector_matchers.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/application.h"
#include "platform/behaviour.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "race/recovery/die_player_pool.h"
#include "race/recovery/player_stuck_system.h"
#include "race/recovery/player_system.h"
#include "race/recovery/resurection_system.h"
#include "ride/bicycle/ragdoll_controller.h"
#include "ride/player/player.h"
#include "ride/sphere/sphere_controller.h"
#include "shell/level/level_controller.h"

#include <optional>
#include <string>
#include <vector>

namespace fw {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;

using testing::ExpectNear;
using testing::FakeLevelController;
using testing::FakePlayController;
using testing::FakePlayer;

// These flags are static, so they outlive a test and its scene. A pending revive left set would
// move the sphere in whatever test runs next, which is why the fixtures call this both before and
// after each test.
void ResetRecoveryStatics() {
    ResurectionSystem::IsResurrectionRequired = false;
    ResurectionSystem::PlayerPosition = Vector3(0.0f);
    PlayerSystem::IsDebugFastPosition = false;
}

// What the ride sphere looks like in each physics step, seen after the sphere's own step.
class SphereProbe : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 1000;
    // May stay null: the first FixedUpdate then looks the sphere up and keeps it. The pointer is
    // not refreshed afterwards, so a probe must go away together with the rig it watches.
    SphereController* sphere = nullptr;
    struct Sample {
        Vector3 position;
        bool active;
        bool resurrectionRequired;
    };
    // Grows by one entry per physics step. Tests clear it just before the step they care about, so
    // that front() is the first step after a restore.
    std::vector<Sample> samples;
    void FixedUpdate() override {
        if (!sphere) sphere = engine::FindObjectOfType<SphereController>();
        if (sphere)
            samples.push_back({sphere->Position(), sphere->IsActive(),
                               ResurectionSystem::IsResurrectionRequired});
    }
};

// The player's rig as a track scene holds it: the restore system on the root, the ride sphere,
// a kinematic bicycle body, a rider with a ragdoll that is hidden until a crash, and a crown
// that is hidden too.
struct Rig {
    // Plain pointers to objects the engine owns. They dangle once the rig is destroyed or its
    // track is reloaded, so a Rig is good for one round of a test.
    GameObject* root = nullptr;
    PlayerSystem* system = nullptr;
    SphereController* sphere = nullptr;
    physics::Rigidbody* sphereBody = nullptr;
    physics::Rigidbody* bikeBody = nullptr;
    GameObject* rider = nullptr;
    GameObject* ragdoll = nullptr;
    GameObject* crown = nullptr;
};

// Shared by the builder and the expected positions. It equals a world position only where the root
// stands unturned at the origin, as it does on the marker of the revive flow track.
const Vector3 kSphereLocal{0.0f, 0.5f, 0.0f};

// systemFirst decides whose SceneLoadComplete handler runs first: the restore system's or the
// sphere's. withRider puts the real rider on "Rider".
Rig BuildRig(Vector3 at, bool systemFirst, bool withRider = false) {
    // Awake is held back until the hierarchy is complete. With systemFirst the restore system is
    // added while the root has no children yet, and its snapshot must still hold the whole rig.
    // Flags and poses set before ResumeAwake therefore count as the state of creation.
    auto& app = engine::Application::Current();
    app.SuspendAwake();
    Rig rig;
    rig.root = GameObject::Create("PlayerRig");
    rig.root->transform()->SetPositionAndRotation(at, Quat::Euler(0, 30, 0));
    if (systemFirst) rig.system = rig.root->AddComponent<PlayerSystem>();

    auto* sphere = GameObject::Create("Sphere", rig.root->transform());
    sphere->transform()->SetLocalPosition(kSphereLocal);
    sphere->AddComponent<physics::SphereCollider>();
    rig.sphereBody = sphere->AddComponent<physics::Rigidbody>();
    rig.sphereBody->SetIsKinematic(true);
    rig.sphere = sphere->AddComponent<SphereController>();

    rig.rider = GameObject::Create("Rider", rig.root->transform());
    rig.rider->transform()->SetLocalPosition({0.2f, 1.0f, -0.3f});
    rig.rider->transform()->SetLocalRotation(Quat::Euler(0, 10, 0));
    if (withRider) rig.rider->AddComponent<Player>();
    GameObject::Create("RiderAlive", rig.rider->transform());
    rig.ragdoll = GameObject::Create("RiderRagdoll", rig.rider->transform());
    GameObject::Create("Bone", rig.ragdoll->transform())
        ->transform()
        ->SetLocalPosition({0.0f, 0.3f, 0.1f});
    // Hidden before Awake runs, so the snapshot records the ragdoll as inactive. The Bone below it
    // keeps its own active flag set.
    rig.ragdoll->SetActive(false);

    auto* bike = GameObject::Create("Bike", rig.root->transform());
    bike->transform()->SetLocalPosition({0.0f, 0.6f, 0.4f});
    bike->AddComponent<physics::BoxCollider>()->SetSize({0.2f, 0.8f, 1.6f});
    rig.bikeBody = bike->AddComponent<physics::Rigidbody>();
    rig.bikeBody->SetIsKinematic(true);
    // The bike must not collide with the sphere it sits on.
    bike->SetLayer(3);
    // The sphere is given no layer and so stays on layer 0. The rule holds for whole layers: in
    // the revive flow track the bike also passes through the ground and the rock, which are given
    // no layer either.
    physics::Physics::IgnoreLayerCollision(3, 0, true);

    rig.crown = GameObject::Create("Crown", rig.root->transform());
    rig.crown->SetActive(false);

    // The same component added last, so that its Awake and its subscription come after the
    // sphere's.
    if (!systemFirst) rig.system = rig.root->AddComponent<PlayerSystem>();
    app.ResumeAwake();
    return rig;
}

// Lists the root first, then everything below it, hidden objects included. The result is a
// finished list, so callers can switch objects on and off while they loop over it.
std::vector<GameObject*> Walk(GameObject& root) {
    std::vector<GameObject*> out;
    root.VisitHierarchy(true, [&](GameObject& go) {
        out.push_back(&go);
        return true;
    });
    return out;
}

// Local values, because the root is moved to a marker while its children must keep their place
// relative to it. The flag is the object's own, not whether a parent hides it.
struct Pose {
    Vector3 localPosition;
    Quaternion localRotation;
    bool active;
};

// Entries follow the order of Walk, so two results can be compared index by index only while no
// object has been added, removed or reparented in between.
std::vector<Pose> Poses(GameObject& root) {
    std::vector<Pose> out;
    for (auto* go : Walk(root))
        out.push_back(
            {go->transform()->localPosition(), go->transform()->localRotation(), go->activeSelf()});
    return out;
}

// One physics step per 0.02 s frame, no gravity, two start markers.
class RecoveryTest : public testing::RideTest {
public:
    // The two markers differ in position and heading, and both lie far from where the rigs are
    // built, so a root left in place or put on the wrong marker cannot pass a check by chance.
    const Vector3 kStart{50.0f, 10.0f, 200.0f};
    const Quaternion kStartRotation = Quat::Euler(0, 90, 0);
    const Vector3 kStartFast{60.0f, 5.0f, 900.0f};
    const Quaternion kStartFastRotation = Quat::Euler(0, -45, 0);

    // Gravity is off so that a sphere set free stays where it was placed, which allows tight
    // tolerances. The scene manager added here is the one whose RaiseLoadComplete the tests use to
    // imitate a finished load.
    void SetUp() override {
        RideTest::SetUp();
        ResetRecoveryStatics();
        NoGravity();
        AddSceneManager();
        start = Make("Start");
        start->SetTag(TrackTags::kPlayerStartPosition);
        start->transform()->SetPositionAndRotation(kStart, kStartRotation);
        startFast = Make("StartFast");
        startFast->SetTag(TrackTags::kPlayerStartPositionFast);
        startFast->transform()->SetPositionAndRotation(kStartFast, kStartFastRotation);
    }
    void TearDown() override {
        ResetRecoveryStatics();
        RideTest::TearDown();
    }

    // Where the sphere stands once the rig is on the regular marker.
    Vector3 SphereOnStart() const { return kStart + kStartRotation * kSphereLocal; }

    GameObject* start = nullptr;
    GameObject* startFast = nullptr;
};

// Two rounds show that the snapshot survives being used: the second restore must give the poses of
// creation again, after a different disturbance from the first.
TEST_F(RecoveryTest, EveryRestorePutsBackPosesAndActiveFlagsOfCreation) {
    Rig rig = BuildRig({5, 0, 0}, true);
    const std::vector<Pose> created = Poses(*rig.root);
    // The eight are the root, Sphere, Rider, RiderAlive, RiderRagdoll, Bone, Bike and Crown. A new
    // object in BuildRig changes this number and the counts in the log text expected further down.
    ASSERT_EQ(rig.system->SnapshotSize(), 8);
    ASSERT_FALSE(rig.ragdoll->activeSelf());
    Frames(2);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("restore " + std::to_string(round));
        // A ride changes everything below the root: poses, and which parts are shown.
        for (GameObject* go : Walk(*rig.root)) {
            // The root is left out because its pose comes from the marker, and because flipping
            // its flag would switch off the whole rig.
            if (go == rig.root) continue;
            go->transform()->SetLocalPosition(go->transform()->localPosition() +
                                              Vector3(1.0f * round, 2.0f, -3.0f));
            go->transform()->SetLocalRotation(Quat::Euler(20.0f * round, 5, 0) *
                                              go->transform()->localRotation());
            // Flipping shows the ragdoll and the crown and hides the sphere, so the restore has to
            // work in both directions, even for a ride sphere that is inactive when the load
            // completes.
            go->SetActive(!go->activeSelf());
        }
        rig.root->transform()->SetPosition({-7, -7, -7});
        Frames(3);

        int raised = 0;
        std::vector<Pose> atRaise;
        Vector3 rootAtRaise{0.0f};
        // The connection ends with the round. Without that, the handler of round one would still
        // run in round two and write to locals that are gone. It copies the poses because
        // listeners must already find the rig restored, not merely find it so after the event.
        engine::ScopedConnection c = rig.system->RestoreComplete().Add([&](void*) {
            ++raised;
            atRaise = Poses(*rig.root);
            rootAtRaise = rig.root->transform()->position();
        });
        scenes->RaiseLoadComplete();

        ASSERT_EQ(raised, 1);
        ExpectNear(rootAtRaise, kStart, 1e-4f, "root on the marker when RestoreComplete comes");
        const std::vector<Pose> now = Poses(*rig.root);
        ASSERT_EQ(now.size(), created.size());
        // Index 0 is the root, which now stands on the marker and not at its pose of creation.
        for (std::size_t j = 1; j < now.size(); ++j) {
            const std::string name = Walk(*rig.root)[j]->name();
            ExpectNear(now[j].localPosition, created[j].localPosition, 1e-5f, name);
            ExpectNear(now[j].localRotation, created[j].localRotation, 0.01f, name);
            EXPECT_EQ(now[j].active, created[j].active) << name;
            EXPECT_EQ(atRaise[j].active, created[j].active) << name << " when raised";
            ExpectNear(atRaise[j].localPosition, created[j].localPosition, 1e-5f,
                       name + " when raised");
        }
        EXPECT_FALSE(rig.ragdoll->activeSelf());
        EXPECT_FALSE(rig.crown->activeSelf());
        EXPECT_TRUE(rig.sphere->gameObject()->activeSelf());
    }
}

TEST_F(RecoveryTest, TheRootStandsOnTheMarkerTheDebugSwitchSelects) {
    struct Case {
        const char* name;
        bool fast;
        bool fastMarkerPresent;
        bool expectMarker;  // false: the root keeps its pose of creation
        Vector3 position;
        Quaternion rotation;
    };
    // In the last case the regular marker is present but must not be used as a substitute: the
    // root goes from (1, 2, 3) back to (5, 0, 0) with a yaw of 30 degrees, a line is logged and
    // RestoreComplete is still raised.
    const Case cases[] = {
        {"regular marker", false, true, true, kStart, kStartRotation},
        {"fast marker", true, true, true, kStartFast, kStartFastRotation},
        {"fast marker missing", true, false, false, {5, 0, 0}, Quat::Euler(0, 30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSystem::IsDebugFastPosition = c.fast;
        // An inactive object is not found by its tag, so switching the marker off stands in for a
        // track without one.
        startFast->SetActive(c.fastMarkerPresent);
        Rig rig = BuildRig({5, 0, 0}, true);
        rig.root->transform()->SetPositionAndRotation({1, 2, 3}, Quat::Euler(0, 170, 0));
        testing::LogCapture log;
        int raised = 0;
        engine::ScopedConnection conn = rig.system->RestoreComplete().Add([&](void*) { ++raised; });

        scenes->RaiseLoadComplete();

        EXPECT_EQ(raised, 1);
        ExpectNear(rig.root->transform()->position(), c.position, 1e-4f, "root position");
        ExpectNear(rig.root->transform()->rotation(), c.rotation, 0.01f, "root rotation");
        EXPECT_EQ(log.Contains("no object tagged \"PlayerStartPositionFast\""), !c.expectMarker);
        // Destroy takes effect at the end of a frame. The extra frame makes sure that the old rig
        // no longer answers the next RaiseLoadComplete.
        engine::Object::Destroy(rig.root);
        Frames(1);
    }
}

TEST_F(RecoveryTest, ARigChangedAfterCreationIsRestoredWhereItStillMatches) {
    Rig rig = BuildRig({5, 0, 0}, true);
    const Vector3 riderLocal = rig.rider->transform()->localPosition();
    // One object is added and one removed, so the total stays at 8. Comparing counts would miss
    // the change; the log must tell 1 new and 1 gone.
    GameObject* extra = Make("Extra", rig.rider->transform());
    extra->transform()->SetLocalPosition({9, 9, 9});
    // From here on rig.crown must not be used. The frame that follows lets the removal happen
    // before the restore looks at the rig.
    engine::Object::Destroy(rig.crown);
    Frames(1);
    rig.rider->transform()->SetLocalPosition({4, 4, 4});
    rig.ragdoll->SetActive(true);
    testing::LogCapture log;
    int raised = 0;
    engine::ScopedConnection c = rig.system->RestoreComplete().Add([&](void*) { ++raised; });

    scenes->RaiseLoadComplete();

    EXPECT_TRUE(log.Contains("[PlayerSystem] the rig 'PlayerRig' has changed since its snapshot"));
    EXPECT_TRUE(log.Contains("(8 objects then, 8 now, 1 new, 1 gone)"));
    ExpectNear(rig.rider->transform()->localPosition(), riderLocal, 1e-5f, "rider");
    EXPECT_FALSE(rig.ragdoll->activeSelf());
    ExpectNear(extra->transform()->localPosition(), {9, 9, 9}, 1e-5f, "new object untouched");
    ExpectNear(rig.root->transform()->position(), kStart, 1e-4f, "root");
    EXPECT_EQ(raised, 1);
}

TEST_F(RecoveryTest, StartAndStopPhysicsSwitchTheRideSphere) {
    Rig rig = BuildRig({5, 0, 0}, true);
    scenes->RaiseLoadComplete();
    Frames(2);
    // A completed load leaves the sphere waiting. Its active state and the kinematic flag of its
    // body are opposites, and both must change together at StartPhysics and StopPhysics.
    ASSERT_FALSE(rig.sphere->IsActive());

    rig.system->StartPhysics();
    EXPECT_TRUE(rig.sphere->IsActive());
    EXPECT_FALSE(rig.sphereBody->isKinematic());

    rig.system->StopPhysics();
    EXPECT_FALSE(rig.sphere->IsActive());
    EXPECT_TRUE(rig.sphereBody->isKinematic());
}

// A revive has two stages. The restore puts the rig on the start marker with the request still
// pending; the next physics step carries the sphere to the crash point, sets it free and clears
// the request.
TEST_F(RecoveryTest, ReviveLandsTheSphereOnTheCrashPointOneStepAfterTheRestore) {
    const Vector3 crash{-30.0f, 4.0f, 700.0f};
    struct Case {
        const char* name;
        bool systemFirst;
        bool sceneEvent;  // false: the restore comes without the sphere seeing a scene load
    };
    // The result must not depend on which handler runs first, nor on the sphere having a load
    // handler called at all: the last case calls Restore directly.
    const Case cases[] = {
        {"restore system handles the load first", true, true},
        {"sphere handles the load first", false, true},
        {"restore without a scene load", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig = BuildRig({5, 0, 0}, c.systemFirst);
        auto* probe = Make("Probe")->AddComponent<SphereProbe>();
        probe->sphere = rig.sphere;
        Frames(2);
        // Set by hand: no ResurectionSystem component exists in this test, so nothing else writes
        // or clears these values.
        ResurectionSystem::PlayerPosition = crash;
        ResurectionSystem::IsResurrectionRequired = true;

        bool flagAtRestore = false;
        Vector3 sphereAtRestore{0.0f}, riderFromSphere{0.0f};
        // Taken inside the event because the step that follows moves the sphere. The offset from
        // sphere to rider is kept to prove later that the whole rig moved, not the sphere alone.
        engine::ScopedConnection conn = rig.system->RestoreComplete().Add([&](void*) {
            flagAtRestore = ResurectionSystem::IsResurrectionRequired;
            sphereAtRestore = rig.sphere->Position();
            riderFromSphere = rig.rider->transform()->position() - sphereAtRestore;
        });
        probe->samples.clear();
        if (c.sceneEvent)
            scenes->RaiseLoadComplete();
        else
            rig.system->Restore();

        EXPECT_TRUE(flagAtRestore) << "the rig's components see the revive while they reset";
        // The marker's yaw of 90 degrees leaves the purely vertical offset unchanged, so the
        // expected point is (50, 10.5, 200).
        ExpectNear(sphereAtRestore, SphereOnStart(), 1e-3f, "sphere at the restore");
        EXPECT_TRUE(ResurectionSystem::IsResurrectionRequired);

        Frames(1);
        ASSERT_FALSE(probe->samples.empty());
        const SphereProbe::Sample& first = probe->samples.front();
        ExpectNear(first.position, crash, 1e-4f, "sphere in the first step");
        EXPECT_TRUE(first.active);
        // The request is used up by a single step; if it stayed set, a later plain restart would
        // jump to the crash again.
        EXPECT_FALSE(first.resurrectionRequired);
        EXPECT_FALSE(rig.sphereBody->isKinematic());
        ExpectNear(rig.rider->transform()->position() - rig.sphere->Position(), riderFromSphere,
                   1e-3f, "the rider came along");
        // The jump of several hundred metres must not turn into a speed of the bicycle body.
        EXPECT_LT(engine::Vec3::Magnitude(rig.bikeBody->velocity()), 0.1f);
        // A body holds a position of its own beside the transform's. If it lagged behind after the
        // jump, contacts would be computed at the old place.
        ExpectNear(rig.bikeBody->position(), rig.bikeBody->transform()->position(), 1e-3f,
                   "bike body at its transform");

        engine::Object::Destroy(rig.root);
        // The probe goes with the rig because it holds a pointer to that rig's sphere.
        engine::Object::Destroy(probe->gameObject());
        Frames(1);
    }
}

TEST_F(RecoveryTest, TheReviveMoveAloneGivesTheRigsBodiesNoSpeed) {
    Rig rig = BuildRig({5, 0, 0}, true);
    scenes->RaiseLoadComplete();
    Frames(3);
    ResurectionSystem::PlayerPosition = {-30.0f, 4.0f, 700.0f};
    ResurectionSystem::IsResurrectionRequired = true;
    // Called directly, with no restore around it, so a speed found below can only come from the
    // move to the crash point. The three frames before let the load's own move settle.
    rig.sphere->MyAwake();
    Frames(1);
    ExpectNear(rig.sphere->Position(), ResurectionSystem::PlayerPosition, 0.01f, "sphere");
    // From (50, 10.5, 200) to (-30, 4, 700) is about 506 m. Taken as motion within one 0.02 s
    // step, that would be a speed of some 25,000 m/s.
    EXPECT_LT(engine::Vec3::Magnitude(rig.bikeBody->velocity()), 0.1f);
}

TEST_F(RecoveryTest, APlainRestartIgnoresTheStoredCrash) {
    Rig rig = BuildRig({5, 0, 0}, true);
    Frames(2);
    // A crash position is stored but no revive is requested. The flag alone decides, so the sphere
    // must stay on the marker, inactive and kinematic.
    ResurectionSystem::PlayerPosition = {-30.0f, 4.0f, 700.0f};
    scenes->RaiseLoadComplete();
    Frames(1);  // the first physics step after the restore
    ExpectNear(rig.sphere->Position(), SphereOnStart(), 1e-3f, "sphere on the start marker");
    EXPECT_FALSE(rig.sphere->IsActive());
    EXPECT_TRUE(rig.sphereBody->isKinematic());
    ExpectNear(rig.sphereBody->position(), SphereOnStart(), 1e-3f, "sphere body");
    // The restore moved the kinematic bodies by teleport, not by a motion.
    EXPECT_LT(engine::Vec3::Magnitude(rig.sphere->Velocity()), 0.1f);
    EXPECT_LT(engine::Vec3::Magnitude(rig.bikeBody->velocity()), 0.1f);
    EXPECT_FALSE(ResurectionSystem::IsResurrectionRequired);
}

TEST_F(RecoveryTest, TheCrashPositionIsClearedAtStartAndReplacedAtEveryFail) {
    auto* level = Make("Level")->AddComponent<FakeLevelController>();
    auto* play = Make("Play")->AddComponent<FakePlayController>();
    ResurectionSystem::PlayerPosition = {9, 9, 9};  // left from an earlier session
    auto* system = Make("Resurrection")->AddComponent<ResurectionSystem>();
    // The old position is cleared when the component starts, which needs a frame to pass.
    Frames(1);
    EXPECT_EQ(ResurectionSystem::PlayerPosition, Vector3(0.0f));

    level->RaiseFail({1, 2, 3});
    EXPECT_EQ(ResurectionSystem::PlayerPosition, Vector3(1, 2, 3));
    // Starting to play must not wipe the stored crash; only the next fail replaces it. Neither of
    // them requests a revive.
    play->Play();
    EXPECT_EQ(ResurectionSystem::PlayerPosition, Vector3(1, 2, 3));
    level->RaiseFail({4, 5, 6});
    EXPECT_EQ(ResurectionSystem::PlayerPosition, Vector3(4, 5, 6));
    EXPECT_FALSE(ResurectionSystem::IsResurrectionRequired);

    // A disabled component no longer takes in fails, so the value stays at (4, 5, 6).
    system->SetEnabled(false);
    level->RaiseFail({7, 7, 7});
    EXPECT_EQ(ResurectionSystem::PlayerPosition, Vector3(4, 5, 6));
}

// The counterpart of the clearing at start: a revive reloads the track, which starts this
// component anew while the request is pending. Clearing then would lose the point the sphere has
// to go to.
TEST_F(RecoveryTest, AStartDuringAPendingReviveKeepsTheCrash) {
    Make("Level")->AddComponent<FakeLevelController>();
    ResurectionSystem::PlayerPosition = {1, 2, 3};
    ResurectionSystem::IsResurrectionRequired = true;
    Make("Resurrection")->AddComponent<ResurectionSystem>();
    Frames(1);
    EXPECT_EQ(ResurectionSystem::PlayerPosition, Vector3(1, 2, 3));
    EXPECT_TRUE(ResurectionSystem::IsResurrectionRequired);
}

// The whole chain in the real shell: a crash stores the front-wheel position, a revive reloads
// the track and the new rig's sphere goes on from the crash point; a restart does not.
constexpr const char* kRecoveryTrack = "RecoveryTrack";

class ReviveFlowTest : public testing::MainSceneTest {
public:
    void SetUp() override {
        MainSceneTest::SetUp();
        ResetRecoveryStatics();
        // The builder runs at each load of the track, so a restart or revive gets new objects, and
        // only the statics carry the crash across.
        app->sceneManager().registry().Register(kRecoveryTrack, -1, [](engine::Scene&) {
            auto* ground = GameObject::Create("Ground");
            ground->SetTag("Terrain");
            ground->transform()->SetPosition({0, -0.5f, 100});
            // The top face lies at y = 0 and the box covers z from -100 to 300, so the rig's place
            // of creation at z = -50 and the rock at z = 30 are both on it.
            ground->AddComponent<physics::BoxCollider>()->SetSize({40, 1, 400});
            auto* rock = GameObject::Create("Rock");
            rock->SetTag("Danger");
            // A glancing wall: the sphere keeps enough speed through the contact to count it.
            rock->transform()->SetPositionAndRotation({0, 2, 30}, Quat::Euler(0, 75, 0));
            rock->AddComponent<physics::BoxCollider>()->SetSize({20, 4, 1});
            auto* marker = GameObject::Create("Start");
            marker->SetTag(TrackTags::kPlayerStartPosition);
            // Built 50 m behind the marker, so a sphere found at the start proves that the restore
            // ran. The real rider is needed here for the crash to be noticed.
            BuildRig({0, 0, -50}, true, true);
            // The crash store comes and goes with the track, so it starts during every reload.
            GameObject::Create("Recovery")->AddComponent<ResurectionSystem>();
            GameObject::Create("Probe")->AddComponent<SphereProbe>();
        });
        BootMainScene([](AsyncScenesManager& s) {
            s.isOnlyOneTrack = true;
            s.sceneTrackTest = SceneTrack(kRecoveryTrack);
        });
        LoadNext();
    }
    void TearDown() override {
        ResetRecoveryStatics();
        MainSceneTest::TearDown();
    }
};

TEST_F(ReviveFlowTest, ARevivedRideGoesOnFromTheCrashAndARestartFromTheStart) {
    for (bool revive : {true, false}) {
        SCOPED_TRACE(revive ? "revive" : "restart");
        Restart();  // a fresh ride from the start marker
        Frames(3);
        auto* sphere = engine::FindObjectOfType<SphereController>();
        ASSERT_NE(sphere, nullptr);
        // The id is kept instead of the pointer, since a new sphere could be allocated at the
        // address of the destroyed one.
        const int sphereId = sphere->GetInstanceID();
        ExpectNear(sphere->Position(), kSphereLocal, 0.05f, "the ride starts on the marker");
        std::optional<Vector3> crash;
        engine::ScopedConnection c =
            level->LevelFail().Add([&](void*, const LevelFailArgs& e) { crash = e.Position(); });
        play->Play();
        sphere->SetVelocity({0, 0, 18});
        // Stops in the frame that reports the fail. The limit turns a ride that misses the rock
        // into a failed assertion instead of an endless loop.
        for (int i = 0; i < 300 && !crash; ++i) Frames(1);
        ASSERT_TRUE(crash.has_value()) << "the rider never hit the rock";
        // Along x = 0 the near face of the turned rock lies at z = 30 - 0.5 / cos 75, about 28.1.
        // The lower bound leaves room for the size of the sphere.
        EXPECT_GT(crash->z, 25.0f);
        EXPECT_EQ(ResurectionSystem::PlayerPosition, *crash);

        if (revive) {
            // Empty means that LevelContinue never came, which a plain bool could not tell from a
            // flag that was still false.
            std::optional<bool> flagAtContinue;
            engine::ScopedConnection cc = level->LevelContinue().Add([&](void*, const LevelArgs&) {
                flagAtContinue = ResurectionSystem::IsResurrectionRequired;
            });
            level->Revive();
            EXPECT_EQ(flagAtContinue, std::optional<bool>(true)) << "set before LevelContinue";
            EXPECT_TRUE(ResurectionSystem::IsResurrectionRequired);
        } else {
            scenes->RestartCurrentLevel();
        }
        // The load ends in the frame that raised SceneLoadComplete; the next physics step is the
        // first one after the restore.
        WaitForLoad();
        // The reload replaced the track's objects, so sphere and probe are looked up again; the
        // earlier pointer is dead.
        auto* reloaded = engine::FindObjectOfType<SphereController>();
        auto* probe = engine::FindObjectOfType<SphereProbe>();
        ASSERT_NE(reloaded, nullptr);
        ASSERT_NE(probe, nullptr);
        ASSERT_NE(reloaded->GetInstanceID(), sphereId) << "the track was reloaded";
        probe->samples.clear();
        // A frame need not contain a physics step, so up to three are run until the first sample
        // appears.
        for (int i = 0; i < 3 && probe->samples.empty(); ++i) Frames(1);
        ASSERT_FALSE(probe->samples.empty());
        const SphereProbe::Sample& first = probe->samples.front();
        EXPECT_FALSE(first.resurrectionRequired);
        ExpectNear(first.position, revive ? *crash : kSphereLocal, 1e-3f, "reloaded sphere");
        // A revived sphere rides on at once, while a restarted one waits on the marker for play to
        // begin.
        EXPECT_EQ(first.active, revive);
    }
}

}  // namespace
}  // namespace fw
