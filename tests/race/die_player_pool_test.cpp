// The player's spare wreck: parked frozen high above the track at every load.
#include "testkit/ride_fixture.h"
#include "testkit/vector_matchers.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "race/recovery/die_player_pool.h"
#include "ride/bicycle/ragdoll_controller.h"

#include <string>
#include <vector>

namespace fw {
namespace {

using engine::GameObject;
using engine::Vector3;

using testing::ExpectNear;

// Builds a two-bone ragdoll and a bicycle near the ground, hands both to the pool and raises the
// load event by hand to see them parked. Transforms show the parked pose at once and physics
// bodies after a step, so the checks differ by whether a frame has run. The test then takes the
// wreck out, lets it move and loads again, to show that parking also works on a wreck in use.
class DiePlayerPoolTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        // Provides the scene manager whose load event the test raises later, before the pool is
        // created.
        AddSceneManager();
        GameObject* ragdollRoot = Make("Wreck");
        ragdollRoot->transform()->SetPosition({3, 2, 1});
        for (const char* bone : {"Pelvis", "Head"}) {
            GameObject* b = Make(bone, ragdollRoot->transform());
            // The head sits at 1.6 and the pelvis at 1.0 above the root, told apart by the first
            // letter.
            b->transform()->SetLocalPosition({0, bone[0] == 'H' ? 1.6f : 1.0f, 0});
            b->AddComponent<physics::SphereCollider>()->SetRadius(0.2f);
            bones.push_back(b->AddComponent<physics::Rigidbody>());
        }
        ragdoll = ragdollRoot->AddComponent<RagdollController>();
        GameObject* bike = Make("WreckBike");
        bike->transform()->SetPosition({8, 1, 0});
        bike->AddComponent<physics::BoxCollider>();
        vehicle = bike->AddComponent<physics::Rigidbody>();
        pool = Make("Pool")->AddComponent<DiePlayerPool>();
        pool->body = ragdoll;
        pool->vehicle = vehicle;
    }

    // The bodies take the parked pose in the next physics step.
    void ExpectParked(const std::string& when, bool stepped) {
        const Vector3 parked{0.0f, 14000.0f, 0.0f};
        ExpectNear(vehicle->transform()->position(), parked, 1e-3f, "bicycle " + when);
        if (stepped) ExpectNear(vehicle->position(), parked, 1e-3f, "bicycle body " + when);
        EXPECT_TRUE(vehicle->isKinematic()) << when;
        ExpectNear(ragdoll->transform()->position(), parked, 1e-3f, "ragdoll " + when);
        for (auto* b : bones) {
            EXPECT_TRUE(b->isKinematic()) << b->gameObject()->name() << " " << when;
            // Before a step the body's own position may be out of date, so the transform is read.
            const Vector3 at = stepped ? b->position() : b->transform()->position();
            // The bones keep their offsets from the root, at most 1.6 here, so they are near the
            // parked point and not on it.
            EXPECT_LT(engine::Vec3::Distance(at, parked), 3.0f) << when;
        }
    }

    RagdollController* ragdoll = nullptr;
    std::vector<physics::Rigidbody*> bones;
    physics::Rigidbody* vehicle = nullptr;
    DiePlayerPool* pool = nullptr;
};

TEST_F(DiePlayerPoolTest, EveryLoadParksTheWreckFrozenHighAbove) {
    Frames(5);  // the bodies fall for a while
    scenes->RaiseLoadComplete();
    ExpectParked("at the load", false);
    Frames(20);
    ExpectParked("20 steps later", true);
    // The bones were falling before the load, so this shows that parking also stops their motion.
    for (auto* b : bones) EXPECT_LT(engine::Vec3::Magnitude(b->velocity()), 0.1f);

    EXPECT_EQ(pool->GetBody(), ragdoll);
    EXPECT_EQ(pool->GetVehicle(), vehicle);
    // GetVehicle releases the bicycle from its frozen state as it hands it out, so calling it has
    // a side effect.
    EXPECT_FALSE(vehicle->isKinematic()) << "a handed-out bicycle is simulated";

    // Puts the wreck to use near the ground with the ragdoll simulated, so the next load has to
    // freeze and move it again.
    vehicle->SetPosition({0, 3, 0});
    ragdoll->SetKinematic(false);
    ragdoll->transform()->SetPosition({0, 3, 0});
    Frames(3);
    scenes->RaiseLoadComplete();
    // One step lets the bodies take the pose, as the check below reads them and not the
    // transforms.
    Frames(1);
    ExpectParked("at the next load", true);
}

}  // namespace
}  // namespace fw
