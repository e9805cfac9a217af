// The rear marker: it follows only while the ride sphere is simulated, keeps the follow
// distance on the ground and the rider's height in the air, and settles once after a stop.
#include "testkit/engine_fixture.h"

#include "testkit/ride_fixture.h"

#include "contracts/ride/i_track_sphere.h"
#include "platform/behaviour.h"
#include "platform/transform.h"
#include "ride/sphere/rear_sphere.h"

#include <cmath>

namespace fw {
namespace {

using engine::Vector3;
using testing::FakeTrackSphere;

class RearSphereTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        // The marker reads the ride sphere's position, ground contact and status; the test
        // moves the sphere's object.
        ride = AddMovedSphere("Ride");
        auto* go = Make("Rear");
        go->SetActive(false);
        rear = go->AddComponent<RearSphere>();
        rear->TargetSphereController = ride;
        go->SetActive(true);
    }
    void Place(Vector3 ridePos, Vector3 rearPos) {
        ride->transform()->SetPosition(ridePos);
        rear->transform()->SetPosition(rearPos);
    }
    FakeTrackSphere* ride = nullptr;
    RearSphere* rear = nullptr;
};

TEST_F(RearSphereTest, StaysPutWhileTheRideSphereIsInactive) {
    Place({0, 0, 10}, {0, 0, 0});
    Frames(30);
    EXPECT_EQ(rear->Position(), Vector3(0, 0, 0));
    ride->RaiseActive(true);
    EXPECT_TRUE(rear->IsActive());
    Frames(1);
    EXPECT_GT(rear->Position().z, 0.0f);
    ride->RaiseActive(false);
    const Vector3 held = rear->Position();
    Frames(10);
    EXPECT_EQ(rear->Position(), held);
}

TEST_F(RearSphereTest, OnTheGroundClosesInToTheFollowDistance) {
    ride->RaiseActive(true);
    Place({0, 0, 10}, {0, 0, 0});
    Frames(1);
    const float afterOne = 10.0f - rear->Position().z;
    EXPECT_LT(afterOne, 10.0f);
    EXPECT_GT(afterOne, 2.0f);
    Frames(300);
    EXPECT_NEAR(engine::Vec3::Distance(rear->Position(), ride->Position()), 2.0f, 1e-3f);
    // Closer than the follow distance it does not move at all.
    Place({0, 0, 10}, {0, 0, 8.5f});
    Frames(5);
    EXPECT_EQ(rear->Position(), Vector3(0, 0, 8.5f));
}

TEST_F(RearSphereTest, InTheAirFollowsSlowlyAtTheRiderHeight) {
    ride->RaiseActive(true);
    ride->grounded = false;
    Place({0, 5, 10}, {0, 0, 0});
    Frames(1);
    const float airStep = rear->Position().z;
    ride->grounded = true;
    Place({0, 5, 10}, {0, 0, 0});
    Frames(1);
    EXPECT_LT(airStep, rear->Position().z);  // factor 1 in the air, 10 on the ground
    ride->grounded = false;
    Frames(1000);
    EXPECT_NEAR(rear->Position().y, 5.0f, 0.05f);
    // Only the horizontal distance counts: directly below the rider at 1 m it stays.
    Place({0, 5, 10}, {0, 0, 9});
    Frames(5);
    EXPECT_EQ(rear->Position(), Vector3(0, 0, 9));
}

TEST_F(RearSphereTest, StopSettlesBehindAndReportsOnce) {
    Place({0, 1, 10}, {0, 1, 7});
    int calls = 0;
    rear->Stop([&calls] { ++calls; });
    EXPECT_EQ(calls, 0);  // never in the first frame, even at the same height
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(RearSphereTest, StopWaitsUntilTheHeightsMatch) {
    Place({0, 0, 10}, {0, 3, 7});
    int calls = 0;
    rear->Stop([&calls] { ++calls; });
    Frames(5);
    EXPECT_EQ(calls, 0);
    Frames(600);
    EXPECT_EQ(calls, 1);
    EXPECT_LT(std::abs(rear->Position().y - ride->Position().y), 0.01f);
    EXPECT_NEAR(rear->Position().z, 8.0f, 0.05f);
}

}  // namespace
}  // namespace fw
