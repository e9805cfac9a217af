// The game's bicycle rig ridden, crashed and restored: wheels and crank rolling with the ride,
// the steering pose of handlebar, rig and rider body, the invulnerability flashing, the crash
// presentation and its reversal, the restore showing only the current rig, the front-wheel
// sensor, the trigger volume's rule and letting a rig go.
#include "testkit/ride_fixture.h"
#include "testkit/rider_rigs.h"
#include "testkit/vector_matchers.h"

#include "content/rig/rig_prefabs.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ride/bicycle/bicycle.h"
#include "ride/bicycle/bicycle_flash_element.h"
#include "ride/bicycle/front_wheel.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace fw {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace Quat = engine::Quat;

// Tests divide a one-frame rotation by this to get degrees per second, and allow twice it as the
// error on measured times.
constexpr float kFrame = testing::RideTest::kStep;

// Degrees of the rotation between two orientations.
float DegreesBetween(Quaternion a, Quaternion b) {
    // The result has no sign: 12 degrees left and 12 degrees right both give 12, so callers check
    // the direction separately.
    return Quat::Angle(a, b);
}

// How far the up axis of t leans to the right of frame's up, in degrees.
float BankToRight(const Transform& t, const Transform& frame) {
    // Only the part of the up axis in the frame's right/up plane counts, so pitch does not pass
    // for bank. A lean of 24 degrees to the right gives atan2(0.407, 0.914) = 24; to the left it
    // gives -24.
    const Vector3 u = t.up();
    return glm::degrees(std::atan2(glm::dot(u, frame.right()), glm::dot(u, frame.up())));
}

// Holds one rider and its rigs. Ride() has to run before Part() or AliveRenderers(), because both
// go through bike, which is null until then.
class BicycleRigTest : public testing::RideTest {
public:
    // Builds one rig per type, in the order given, and starts a life through the player system.
    // The list must not be empty, as its first entry becomes bike. A second call replaces rig and
    // bike.
    void Ride(std::vector<CycleId> types = {CycleId::Default}, bool allShown = false) {
        rig = testing::BuildRiderWithRigs(types, allShown);
        bike = rig.rigs.front();
        rig.system->Restore();
    }
    // Paths start at bike, the first rig, even after the rider has changed to another bicycle.
    Transform* Part(const char* path) const { return bike->transform()->Find(path); }
    std::vector<render::MeshRenderer*> AliveRenderers() const {
        return Part("AliveParts")
            ->gameObject()
            ->GetComponentsInChildren<render::MeshRenderer>(true);
    }
    // The rigs shown below the rider.
    std::vector<std::string> Shown() const {
        // Reads each rig's own active flag, not that of its parents, and keeps the order in which
        // the rigs were built.
        std::vector<std::string> names;
        for (Bicycle* b : rig.rigs)
            if (b->gameObject()->activeSelf()) names.push_back(b->gameObject()->name());
        return names;
    }

    testing::RiderWithRigs rig;
    // Points into rig and goes stale once rig.root is destroyed, until the next Ride().
    Bicycle* bike = nullptr;
};

TEST_F(BicycleRigTest, WheelsAndCrankTurnWithTheRideSpeed) {
    Ride();
    // Fixed radii make the expected wheel rates independent of the dimensions the prefab gives its
    // wheels.
    bike->wheelFrontR = 0.5f;
    bike->wheelRearR = 0.5f;
    Transform* front = Part("AliveParts/Handlebar/FrontWheel");
    Transform* rear = Part("AliveParts/RearWheel");
    Transform* crank = Part("AliveParts/Crank");
    Transform* pedal = Part("AliveParts/Crank/LeftPedal");
    struct Case {
        float speed;
        float wheelDegreesPerSecond;
        float crankDegreesPerSecond;
    };
    // 10 m/s on a wheel of 0.5 m: 360 * 10 / (2 pi 0.5) = 1145.9 degrees per second.
    const Case cases[] = {{0.0f, 0.0f, 0.0f}, {10.0f, 1145.92f, 300.0f}, {5.0f, 572.96f, 150.0f}};
    // The crank figures amount to 30 degrees per metre ridden: 10 m/s gives 300 degrees per second
    // and 5 m/s gives 150.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        rig.sphere->velocity = {0, 0, c.speed};
        Frames(1);  // the new speed reaches the crank and the wheels
        // Wheels and crank are read in local space so that the pose of the rig does not enter the
        // measurement. The pedal is read in world space, since it has to cancel the turning of its
        // parent crank.
        const Quaternion f0 = front->localRotation(), r0 = rear->localRotation();
        const Quaternion c0 = crank->localRotation(), pedalWorld = pedal->rotation();
        Frames(1);
        EXPECT_NEAR(DegreesBetween(f0, front->localRotation()) / kFrame, c.wheelDegreesPerSecond,
                    1.0f);
        EXPECT_NEAR(DegreesBetween(r0, rear->localRotation()) / kFrame, c.wheelDegreesPerSecond,
                    1.0f);
        EXPECT_NEAR(DegreesBetween(c0, crank->localRotation()) / kFrame, c.crankDegreesPerSecond,
                    0.5f);
        // The pedals stay level while the crank turns.
        EXPECT_LT(DegreesBetween(pedalWorld, pedal->rotation()), 0.01f);
        // At standstill there is no direction to check, and the angles above have already shown
        // that nothing turned.
        if (c.speed > 0.0f) {
            // Rolling forward: the top of each wheel moves towards +z.
            const Vector3 top = (front->localRotation() * Quat::Inverse(f0)) * Vector3(0, 1, 0);
            // The new rotation times the inverse of the old one is the turn of this single frame.
            // Applied to the up vector, it gives a positive z when rolling forward, as long as the
            // turn stays below half a circle.
            EXPECT_GT(top.z, 0.0f);
            const Vector3 rearTop = (rear->localRotation() * Quat::Inverse(r0)) * Vector3(0, 1, 0);
            EXPECT_GT(rearTop.z, 0.0f);
        }
    }
}

TEST_F(BicycleRigTest, FullSteeringTurnsTheBarsBanksIntoTheTurnAndShiftsTheRig) {
    Ride();
    Transform* bar = Part("AliveParts/Handlebar");
    Transform* body = Part("RiderAlive");
    Transform* rider = rig.player->transform();
    // Taken after the restore and before any steering, so it is the upright position that the
    // sideways shift is measured from.
    const Vector3 start = bike->transform()->localPosition();
    struct Case {
        float angle;  // steering fraction
        float side;   // +1 right, -1 left
    };
    // Right goes straight to left and then to centre, so a pose that built on the previous one
    // would miss the expected values.
    for (const Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.angle);
        rig.sphere->RaiseSteering(c.angle);
        // The angle is expected as soon as the event is raised, before a frame runs; the bank is
        // checked only after one.
        EXPECT_FLOAT_EQ(bike->SteeringRotationAngle(), 12.0f * c.angle);
        // One frame: the rider body leans after the rig was posed, not on top of it.
        Frames(1);
        EXPECT_NEAR(BankToRight(*bike->transform(), *rider), 24.0f * c.side, 0.01f);
        // Measured against the rider, the body banks by the same 24 degrees as the rig. Adding its
        // lean to that of the rig would give 48.
        EXPECT_NEAR(BankToRight(*body, *rider), 24.0f * c.side, 0.01f);
        // The rig shifts against the turn: steering fully right moves it 1.2 to the left.
        EXPECT_THAT(bike->transform()->localPosition() - start,
                    testing::IsNear(Vector3(-1.2f * c.side, 0, 0)));
        Frames(2);
        // The bars turn 12 degrees about the rig's up axis, towards the turn.
        const Quaternion onRig = Quat::Inverse(bike->transform()->rotation()) * bar->rotation();
        // Taking out the rig's rotation leaves only the turn of the bars. Quaternion(1, 0, 0, 0)
        // has w first and is the identity.
        EXPECT_NEAR(DegreesBetween(Quaternion(1, 0, 0, 0), onRig), 12.0f * std::abs(c.side), 0.01f);
        const Vector3 barForward = onRig * Vector3(0, 0, 1);
        // A turn about the up axis leaves the forward vector without height; a tilted steering
        // axis would show up here.
        EXPECT_NEAR(barForward.y, 0.0f, 1e-4f);
        if (c.side != 0.0f) {
            // At 12 degrees x is about 0.21 to the right and -0.21 to the left, so multiplying by
            // the side makes both positive.
            EXPECT_GT(barForward.x * c.side, 0.0f);
        }
        // The same bank after three frames shows that the lean does not add up from frame to
        // frame.
        EXPECT_NEAR(BankToRight(*bike->transform(), *rider), 24.0f * c.side, 0.01f);
    }
}

TEST_F(BicycleRigTest, TheLeanFollowsTheRidersHeading) {
    Ride();
    Transform* rider = rig.player->transform();
    // With the rider turned by 90 degrees, a lean about the world's z axis instead of the rider's
    // forward axis would fail the checks below.
    rider->SetRotation(Quat::Euler(0, 90, 0));
    rig.sphere->RaiseSteering(1.0f);
    Frames(3);
    // Heading east, the rig still points where the rider points and banks to its right.
    const Vector3 forward = bike->transform()->forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(BankToRight(*bike->transform(), *rider), 24.0f, 0.01f);
    EXPECT_NEAR(BankToRight(*Part("RiderAlive"), *rider), 24.0f, 0.01f);
    EXPECT_NEAR(Part("RiderAlive")->forward().x, 1.0f, 1e-4f);
}

TEST_F(BicycleRigTest, FlashingForFiveSecondsFlashesNineTimesAndEndsAfterFivePointFour) {
    Ride();
    // The checks below call front() on this list, and a loop over an empty one would pass without
    // testing anything.
    ASSERT_FALSE(bike->flashElements.empty());
    auto flashing = [&](BicycleFlashElement* e) {
        return e->MeshRenderer()->sharedMaterial() == e->FlashMaterials.front();
    };
    bike->StartFlashAnimation(5.0f);
    const float start = engine::Time::time();
    // The count starts at one because the parts are expected in flash colours right after the
    // start, so the loop sees no change into the first flash.
    int flashes = 1;
    float lastChange = 0.0f, end = 0.0f;
    bool was = true;
    // The loop does not stop when the flashing ends, so a late extra flash would still be counted.
    for (int frame = 0; frame < 400; ++frame) {
        // Every part shows the same phase.
        for (auto& e : bike->flashElements) ASSERT_EQ(flashing(e.Get()), was) << frame;
        // Sampled before the frame, so that end is taken on the very frame in which the flashing
        // stops.
        const bool running = bike->IsFlashing();
        Frames(1);
        const bool now = flashing(bike->flashElements.front().Get());
        // Overwritten at each change, so after the loop it holds the time of the last one.
        if (now != was) lastChange = engine::Time::time() - start;
        if (now && !was) ++flashes;
        if (running && !bike->IsFlashing()) end = engine::Time::time() - start;
        was = now;
    }
    // Nine flashes in 5.4 s make cycles of 0.6 s. The ninth begins at 4.8 s and turns normal at
    // 5.1 s, so the cycle under way at 5 s is completed.
    EXPECT_EQ(flashes, 9);
    // The last normal phase begins at 5.1 s and the sequence ends with it at 5.4 s, in normal
    // colours.
    EXPECT_NEAR(lastChange, 5.1f, 2 * kFrame);
    EXPECT_NEAR(end, 5.4f, 2 * kFrame);
    EXPECT_FALSE(was);
}

TEST_F(BicycleRigTest, ARigHiddenWhileFlashingComesBackInItsNormalColours) {
    Ride({CycleId::Default, CycleId::MTB});
    bike->StartFlashAnimation(5.0f);
    Frames(3);
    // Both changes happen without a frame between them, so the normal materials must be back at
    // once and not on a later update.
    rig.player->ChangeBicycle(CycleId::MTB);
    rig.player->ChangeBicycle(CycleId::Default);
    for (auto& e : bike->flashElements)
        EXPECT_EQ(e->MeshRenderer()->sharedMaterial(), e->NormalMaterials.front());
    // The extra frames would reveal an interrupted sequence that carried on after the rig was
    // shown again.
    Frames(30);
    for (auto& e : bike->flashElements)
        EXPECT_EQ(e->MeshRenderer()->sharedMaterial(), e->NormalMaterials.front());
}

TEST_F(BicycleRigTest, ACrashShowsTheRagdollAndTheFallingBicycleAndARestoreTakesThemBack) {
    Ride();
    GameObject* alive = Part("RiderAlive")->gameObject();
    GameObject* ragdoll = Part("RiderRagdoll")->gameObject();
    GameObject* falling = Part("FallingBicycle")->gameObject();
    ASSERT_TRUE(alive->activeInHierarchy());
    ASSERT_FALSE(ragdoll->activeInHierarchy());
    ASSERT_FALSE(falling->activeInHierarchy());
    const float fallingStart = falling->transform()->position().y;

    // The crash is checked before the next frame, so the whole presentation has to change inside
    // this call.
    rig.sphere->danger.Invoke(rig.sphere);
    EXPECT_FALSE(alive->activeInHierarchy());
    EXPECT_TRUE(ragdoll->activeInHierarchy());
    EXPECT_EQ(bike->Character(), ragdoll->transform());
    EXPECT_TRUE(falling->activeInHierarchy());
    // The ridden bicycle is hidden by switching off its renderers, and the restore has to switch
    // them on again.
    for (auto* r : AliveRenderers()) EXPECT_FALSE(r->enabled()) << r->gameObject()->name();

    // The spine is thrown up and forward along its own axes.
    Frames(1);
    physics::Rigidbody* spine = bike->CharacterSpineRigidBody();
    ASSERT_NE(spine, nullptr);
    // Turns the world velocity into the spine's own axes, since the throw follows the pose of the
    // body and not the world's up and forward.
    const Vector3 local = Quat::Inverse(spine->rotation()) * spine->velocity();
    EXPECT_GT(local.y, 8.0f);
    EXPECT_GT(local.z, 8.0f);
    Frames(10);
    EXPECT_LT(falling->transform()->position().y, fallingStart - 0.1f);  // it falls

    rig.system->Restore();
    EXPECT_TRUE(alive->activeInHierarchy());
    for (auto* r : AliveRenderers()) EXPECT_TRUE(r->enabled()) << r->gameObject()->name();
    EXPECT_TRUE(bike->gameObject()->activeSelf());
}

TEST_F(BicycleRigTest, OnlyTheCurrentBicycleIsShownAfterARestore) {
    // All three rigs start out shown, so it is the restore inside Ride() that has to hide the
    // other two.
    Ride({CycleId::Default, CycleId::MTB, CycleId::V2_BMX}, true);
    EXPECT_EQ(Shown(), std::vector<std::string>({"Default"}));

    rig.player->ChangeBicycle(CycleId::V2_BMX);
    EXPECT_EQ(Shown(), std::vector<std::string>({"V2_BMX"}));
    // The player system puts every rig back as it was at the start: all shown.
    for (Bicycle* b : rig.rigs) b->gameObject()->SetActive(true);
    rig.system->Restore();
    EXPECT_EQ(Shown(), std::vector<std::string>({"V2_BMX"}));
    // rigs[2] is the V2_BMX rig, third in the list given to Ride(). The cast gives both sides the
    // same pointer type.
    EXPECT_EQ(rig.player->CurrentBicycle(), static_cast<IBicycle*>(rig.rigs[2]));
}

TEST_F(BicycleRigTest, TheRiderStartsWithItsRagdollBonesHidden) {
    rig = testing::BuildRiderWithRigs({CycleId::Default});
    // The bones are switched on while the root is off, so switching the root on again is what has
    // to hide them. Ride() is not used, as its restore could hide them first.
    rig.root->SetActive(false);
    GameObject* bones = rig.rigs[0]->CharacterRagdollRigs();
    ASSERT_NE(bones, nullptr);
    bones->SetActive(true);
    rig.root->SetActive(true);
    EXPECT_FALSE(bones->activeSelf());
}

TEST_F(BicycleRigTest, TheFrontWheelSensorKillsOnTreesAndDangersAtAnySpeed) {
    struct Case {
        const char* tag;
        int deaths;
    };
    for (const Case c : {Case{"Tree", 1}, Case{"Danger", 1}, Case{"Untagged", 0}}) {
        SCOPED_TRACE(c.tag);
        Ride();
        // With no speed at all, a death can only come from the touch and not from the force of an
        // impact.
        rig.sphere->velocity = {0, 0, 0};
        int deaths = 0, enemies = 0;
        auto d = rig.player->Die().Add([&](void*, const PlayerDieArgs&) { ++deaths; });
        auto e =
            bike->ContactWithEnemy().Add([&](void*, const TriggerWithEnemyArgs&) { ++enemies; });
        GameObject* obstacle = Make("Obstacle");
        obstacle->SetTag(c.tag);
        // Centred 0.2 ahead of the sensor and 0.2 deep, the box spans 0.1 to 0.3 in front of the
        // sensor's origin.
        obstacle->transform()->SetPosition(
            Part("AliveParts/Handlebar/FrontWheelSensor")->position() + Vector3(0, 0, 0.2f));
        obstacle->AddComponent<physics::BoxCollider>()->SetSize({0.2f, 0.6f, 0.2f});
        Frames(3);
        // For the untagged obstacle, no deaths together with at least one reported touch shows
        // that the tag made the difference, not a miss.
        EXPECT_EQ(deaths, c.deaths);
        // The player's rig hears every touch of its trigger volumes.
        EXPECT_GE(enemies, 1);
        // The handlers capture this iteration's counters by reference, so they are disconnected
        // before the counters go out of scope.
        d.Disconnect();
        e.Disconnect();
        engine::Object::Destroy(obstacle);
        // The old rig and obstacle go before the next case builds its own, so that they cannot
        // touch the new rig.
        engine::Object::Destroy(rig.root);
        Frames(1);
    }
}

TEST_F(BicycleRigTest, APlayerRigHearsEveryTouchAnotherRigOnlyRivalsAndWrecks) {
    Ride();
    GameObject* shown = Make("Shown");
    // Set 30 to the side, so that the boxes placed at one rig do not reach the other.
    shown->transform()->SetPosition({30, 0, 0});
    content::BuildBicycleRig(*shown, CycleId::Default, content::RigRole::Display);
    auto* display = shown->GetComponent<Bicycle>();
    ASSERT_FALSE(display->isPlayerBicycle);
    std::vector<physics::Collider*> heardByPlayer, heardByDisplay;
    auto a = bike->ContactWithEnemy().Add(
        [&](void*, const TriggerWithEnemyArgs& e) { heardByPlayer.push_back(e.EnemyCollider()); });
    auto b = display->ContactWithEnemy().Add(
        [&](void*, const TriggerWithEnemyArgs& e) { heardByDisplay.push_back(e.EnemyCollider()); });
    // Two touches of each rig's volume behind the rider, one on the wrecks' layer 14.
    std::vector<physics::Collider*> wrecks;
    for (Transform* target : {bike->transform(), shown->transform()})
        for (int layer : {14, 0}) {
            GameObject* other = Make("Other");
            other->SetLayer(layer);
            // The layer also spreads the boxes out: layer 14 lands at z = -0.42 and layer 0 at
            // -0.7. That is 0.28 apart for boxes 0.1 wide, so they do not overlap.
            other->transform()->SetPosition(
                target->TransformPoint({0, 1.6f, -0.7f + layer * 0.02f}));
            auto* box = other->AddComponent<physics::BoxCollider>();
            box->SetSize({0.1f, 0.1f, 0.1f});
            if (layer == 14 && target == shown->transform()) wrecks.push_back(box);
        }
    Frames(3);
    EXPECT_EQ(heardByPlayer.size(), 2u);
    // Comparing the lists checks both that the display rig heard a single touch and that it came
    // from its own layer 14 box.
    EXPECT_EQ(heardByDisplay, wrecks);
}

TEST_F(BicycleRigTest, DeattachLetsTheRigFallAsASolid) {
    Ride();
    physics::Rigidbody* body = bike->GetComponent<physics::Rigidbody>();
    auto colliders =
        Part("AliveParts")->gameObject()->GetComponentsInChildren<physics::MeshCollider>(true);
    ASSERT_FALSE(colliders.empty());
    // While the rig is ridden its mesh colliders are off; the same ones are checked again after
    // the release.
    for (auto* c : colliders) EXPECT_FALSE(c->enabled());
    const Vector3 at = bike->transform()->position();
    bike->Deattach();
    EXPECT_EQ(bike->transform()->parent(), nullptr);
    // World position is compared because losing the parent changes what the local position means;
    // the rig must not jump when let go.
    EXPECT_THAT(bike->transform()->position(), testing::IsNear(at));
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->interpolation(), physics::RigidbodyInterpolation::Interpolate);
    for (auto* c : colliders) {
        EXPECT_TRUE(c->enabled());
        EXPECT_FALSE(c->isTrigger());
    }
    // With the component off, the bicycle's own updates no longer compete with physics for the
    // rig's pose.
    EXPECT_FALSE(bike->enabled());
    Frames(10);
    EXPECT_LT(bike->transform()->position().y, at.y - 0.05f);
}

}  // namespace
}  // namespace fw
