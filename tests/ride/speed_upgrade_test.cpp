// The ride sphere's speed bonus follows the catalogue's bicycle and its speed upgrade: taken when
// the sphere wakes on a new track, again at every selection and every speed sale, and it is what
// the speed cap lets through.
#include "testkit/progression_fakes.h"
#include "testkit/ride_fixture.h"

#include "ride/sphere/sphere_controller.h"

namespace fw {
namespace {

// Feeds the real ride sphere from a fake catalogue and a fake upgrade controller and checks which
// moments make it read its bonus. The fakes and their bonus table are filled before the sphere's
// object is activated, because the first check expects waking alone to pick up 0.05. The tests
// then edit the table, raise events and compare MaxSpeedBonus.
class SpeedUpgradeTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        NoGravity();
        AddSceneManager();
        catalogue = Make("Catalogue")->AddComponent<testing::FakeBicyclesDictionary>();
        upgrades = Make("Upgrades")->AddComponent<testing::FakeImprovementController>();
        catalogue->current.BicycleType = CycleId::MTB;
        upgrades->speedBonus[static_cast<std::size_t>(CycleId::MTB)] = 0.05f;
        upgrades->speedBonus[static_cast<std::size_t>(CycleId::Moto)] = 0.1f;
        const testing::RideSphere ride = AddRideSphere();
        sphere = ride.sphere;
        ride.object->SetActive(true);
        TrackLoaded(sphere);
        Frames(1);
    }
    float& Bonus(CycleId id) { return upgrades->speedBonus[static_cast<std::size_t>(id)]; }

    testing::FakeBicyclesDictionary* catalogue = nullptr;
    testing::FakeImprovementController* upgrades = nullptr;
    SphereController* sphere = nullptr;
};

TEST_F(SpeedUpgradeTest, TheBonusFollowsTheSelectedBicycleAndItsSpeedSales) {
    EXPECT_FLOAT_EQ(sphere->MaxSpeedBonus(), 0.05f) << "taken when the sphere wakes";
    // Changes only the table; the sphere holds its own copy and keeps 0.05 until the sale event
    // below.
    Bonus(CycleId::MTB) = 0.055f;
    EXPECT_FLOAT_EQ(sphere->MaxSpeedBonus(), 0.05f) << "nothing said yet";
    upgrades->speed.Invoke(upgrades);
    EXPECT_FLOAT_EQ(sphere->MaxSpeedBonus(), 0.055f) << "a speed sale";
    catalogue->Select(CycleId::Moto);
    EXPECT_FLOAT_EQ(sphere->MaxSpeedBonus(), 0.1f) << "another bicycle";
    upgrades->finishBonus.Invoke(upgrades);
    EXPECT_FLOAT_EQ(sphere->MaxSpeedBonus(), 0.1f);

    sphere->UpdateActiveStatus(true);
    // Just over the base cap of 20, so the raised cap applies: 20 x 1.1 = 22, and the sphere ends
    // faster than it was set.
    sphere->SetVelocity({0, 0, 20.01f});
    Frames(1);
    EXPECT_NEAR(engine::Vec3::Magnitude(sphere->Velocity()), 22.0f, 1e-3f) << "the upgraded cap";
}

TEST_F(SpeedUpgradeTest, ASphereDisabledWithItsTrackHearsNoMore) {
    sphere->gameObject()->SetActive(false);
    // Edited while the sphere is off: the sale must leave 0.05 in place, and enabling must fetch
    // 0.2 without another event.
    Bonus(CycleId::MTB) = 0.2f;
    upgrades->speed.Invoke(upgrades);
    EXPECT_FLOAT_EQ(sphere->MaxSpeedBonus(), 0.05f);
    sphere->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(sphere->MaxSpeedBonus(), 0.2f) << "enabled again, it reads the bonus anew";
}

}  // namespace
}  // namespace fw
