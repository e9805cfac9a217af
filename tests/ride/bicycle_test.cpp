// The bicycle's own checks and helpers: a misconfigured rig is reported at every enabling, the
// display turntable turns and rocks, and the outfit switch shows one outfit at a time. What the
// game's rig does when ridden and crashed is checked on the rig itself
// (tests/content/rig_ride_test.cpp).
#include "testkit/ride_fixture.h"

#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ride/bicycle/bicycle.h"
#include "ride/bicycle/bicycle_rotator.h"
#include "ride/bicycle/body_skin_selector.h"
#include "ride/bicycle/player_bicyle_vehicle_die.h"
#include "ride/bicycle/ragdoll_controller.h"

#include <cmath>
#include <string>
#include <vector>

namespace fw {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace Quat = engine::Quat;

using BicycleRigTest = testing::RideTest;

// Builds a fresh rig for each case while its root is inactive, enables it, and compares the logged
// messages with the expected list; a second enabling then has to repeat the check.
TEST_F(BicycleRigTest, MisconfiguredRigsAreReported) {
    struct Case {
        const char* name;
        bool kinematic;
        physics::CollisionDetectionMode mode;
        bool dieKinematic;
        bool dieGravity;
        // Expected messages in logging order, since the comparison below is between whole vectors:
        // the wreck's errors come before those of the rig's own body.
        std::vector<std::string> errors;
    };
    using M = physics::CollisionDetectionMode;
    // The four cases after "right" each break a single setting, so each message is tied to its own
    // cause. The last breaks all four and uses Continuous where "discrete" uses Discrete, so two
    // different non-speculative modes must both be reported.
    const Case cases[] = {
        {"right", true, M::ContinuousSpeculative, false, true, {}},
        {"simulated", false, M::ContinuousSpeculative, false, true, {Bicycle::kNotKinematicError}},
        {"discrete", true, M::Discrete, false, true, {Bicycle::kNotSpeculativeError}},
        {"kinematic wreck",
         true,
         M::ContinuousSpeculative,
         true,
         true,
         {Bicycle::kDieBikeKinematicError}},
        {"floating wreck",
         true,
         M::ContinuousSpeculative,
         false,
         false,
         {Bicycle::kDieBikeGravityError}},
        {"all wrong",
         false,
         M::Continuous,
         true,
         false,
         {Bicycle::kDieBikeKinematicError, Bicycle::kDieBikeGravityError,
          Bicycle::kNotKinematicError, Bicycle::kNotSpeculativeError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case keeps one rig's messages out of the next rig's list.
        testing::LogCapture log;
        GameObject* root = Make("Rig");
        // Inactive before any component is added, so the first enabling happens only once the
        // bodies are configured and the parts found.
        root->SetActive(false);
        auto* body = root->AddComponent<physics::Rigidbody>();
        body->SetIsKinematic(c.kinematic);
        body->SetCollisionDetectionMode(c.mode);
        GameObject* die = Make("Die", root->transform());
        die->AddComponent<PlayerBicyleVehicleDie>();
        auto* dieBody = die->AddComponent<physics::Rigidbody>();
        dieBody->SetIsKinematic(c.dieKinematic);
        dieBody->SetUseGravity(c.dieGravity);
        // The wreck stays inactive when the root is enabled, yet its wrong settings must still be
        // reported.
        die->SetActive(false);
        auto* b = root->AddComponent<Bicycle>();
        b->FindParts();
        root->SetActive(true);
        std::vector<std::string> seen;
        // Walks the log line by line, so the found texts keep the order in which they were logged
        // and other lines are ignored.
        for (const std::string& line : log.lines())
            for (const char* text :
                 {Bicycle::kNotKinematicError, Bicycle::kNotSpeculativeError,
                  Bicycle::kDieBikeKinematicError, Bicycle::kDieBikeGravityError})
                if (line.find(text) != std::string::npos) seen.push_back(text);
        EXPECT_EQ(seen, c.errors);
        // Every enabling checks the rig again.
        log.Clear();
        root->SetActive(false);
        root->SetActive(true);
        // The log was just cleared, so a count of 1 can only come from this second enabling. The
        // two cases with a non-kinematic body expect 1, the others 0.
        EXPECT_EQ(log.Count(Bicycle::kNotKinematicError), c.kinematic ? 0 : 1);
        engine::Object::Destroy(root);
        Frames(1);
    }
}

using TurntableTest = testing::RideTest;

// One turntable runs on through all three times, which are therefore totals since its start and
// must ascend.
TEST_F(TurntableTest, TurnsTenDegreesASecondAndRocksByFive) {
    GameObject* go = Make("Shown");
    go->transform()->SetRotation(Quat::Euler(0, 30, 0));
    auto* turntable = go->AddComponent<BicycleRotator>();
    for (float seconds : {1.5f, 3.0f, 4.7f}) {
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame.
        SCOPED_TRACE(seconds);
        while (turntable->Timer() < seconds - 1e-4f) Frames(1);
        // Expected angles use the timer's actual value, as whole frames need not land exactly on
        // the requested time.
        const float t = turntable->Timer();
        const Vector3 f = go->transform()->forward();
        // The rocking scales x and z alike, so it does not disturb this heading. At t = 1.5 the
        // heading is 45 degrees and the elevation about -5; at t = 4.7 they are 77 and about +5.
        const float heading = glm::degrees(std::atan2(f.x, f.z));
        const float elevation = glm::degrees(std::asin(f.y));
        EXPECT_NEAR(heading, 30.0f + 10.0f * t, 0.05f);
        // Rocking about its right axis: the nose dips while sin(t) is positive.
        EXPECT_NEAR(elevation, -5.0f * std::sin(t), 0.05f);
    }
}

using RagdollHelpersTest = testing::RideTest;

TEST_F(RagdollHelpersTest, OneOutfitAtATime) {
    GameObject* go = Make("Body");
    auto* skins = go->AddComponent<BodySkinSelector>();
    // This order, casual, skate, tennis, is also the order of the flags in each case's `shown`.
    GameObject* outfits[3] = {Make("Casual", go->transform()), Make("Skate", go->transform()),
                              Make("Tennis", go->transform())};
    skins->skinCasual = outfits[0];
    skins->skinSkate = outfits[1];
    skins->skinTennis = outfits[2];
    auto* ragdoll = go->AddComponent<RagdollController>();
    struct Case {
        BodyType type;
        std::vector<bool> shown;
    };
    // Successive cases pick different outfits on the same body, so each selection must also hide
    // the previous one. The value 7 matches none of the three and must leave them all hidden.
    const Case cases[] = {{BodyType::Skate, {false, true, false}},
                          {BodyType::Casual, {true, false, false}},
                          {BodyType::Tennis, {false, false, true}},
                          {static_cast<BodyType>(7), {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ragdoll->SelectSkin(c.type);  // forwarded to the outfit switch on the same object
        std::vector<bool> shown;
        for (GameObject* o : outfits) shown.push_back(o->activeSelf());
        EXPECT_EQ(shown, c.shown);
    }
    // The test never hands the selector to the ragdoll controller, which has to find it on its own
    // object.
    EXPECT_EQ(ragdoll->SkinSelector(), skins);
}

}  // namespace
}  // namespace fw
