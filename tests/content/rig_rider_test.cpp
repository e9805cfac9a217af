// The rider on the game's own bicycle rigs: it shows and reports the current rig, changing it
// moves the danger contact to the new one, the front wheel and the sphere in one step kill once,
// and a restore after a revive starts an invulnerable, flashing life.
#include "contracts/race/resurection_state.h"
#include "platform/physics/physics.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ride/bicycle/bicycle.h"
#include "ride/bicycle/front_wheel.h"
#include "ride/player/player.h"
#include "testkit/ride_fixture.h"
#include "testkit/rider_rigs.h"

#include <vector>

namespace fw {
namespace {

// The rider on the game's bicycle rigs, in a player rig with stand-ins for the sphere and the
// player system.
class PlayerBicycleTest : public testing::RideTest {
public:
    void Ride() {
        rig = testing::BuildRiderWithRigs({CycleId::Default, CycleId::MTB});
        player = rig.player;
        keep.push_back(player->Die().Add([this](void*, const PlayerDieArgs&) { ++deaths; }));
        rig.system->Restore();
    }
    // What the front-wheel sensor of a rig reports when it touches a tree.
    static void FrontWheelHitsTree(Bicycle* b) {
        auto* sensor = b->GetComponentInChildren<FrontWheel>(true);
        sensor->ContactWithDanger().Invoke(sensor);
    }

    testing::RiderWithRigs rig;
    Player* player = nullptr;
    int deaths = 0;
    std::vector<engine::ScopedConnection> keep;
};

TEST_F(PlayerBicycleTest, TheRiderShowsAndReportsItsCurrentBicycle) {
    Ride();
    Bicycle* first = rig.rigs[0];
    Bicycle* second = rig.rigs[1];
    for (Bicycle* current : {first, second}) {
        SCOPED_TRACE(current->gameObject()->name());
        player->ChangeBicycle(current->bicycleType);
        EXPECT_EQ(player->CurrentBicycle(), static_cast<IBicycle*>(current));
        EXPECT_TRUE(current->gameObject()->activeSelf());
        EXPECT_FALSE((current == first ? second : first)->gameObject()->activeSelf());
        EXPECT_EQ(player->Center(), current->VehicleCenter()->position());
        EXPECT_EQ(player->Character(), current->Character());
        EXPECT_EQ(player->CharacterDeformationRoot(), current->CharacterDeformationRoot());
        ASSERT_NE(player->Character(), nullptr);
    }
    // The centre marker sits on the bicycle, above the rider's root.
    EXPECT_GT(player->Center().y, player->transform()->position().y + 0.3f);
}

TEST_F(PlayerBicycleTest, SphereAndFrontWheelInOneStepKillOnce) {
    Ride();
    rig.sphere->danger.Invoke(rig.sphere);
    FrontWheelHitsTree(rig.rigs[0]);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(rig.sphere->deactivations, 2);
    // The front wheel alone kills too, whatever the speed.
    rig.system->Restore();
    rig.sphere->velocity = {0, 0, 0};
    FrontWheelHitsTree(rig.rigs[0]);
    EXPECT_EQ(deaths, 2);
}

TEST_F(PlayerBicycleTest, TheDangerContactFollowsTheNewBicycle) {
    Ride();
    player->ChangeBicycle(CycleId::MTB);
    FrontWheelHitsTree(rig.rigs[0]);
    EXPECT_EQ(deaths, 0);
    FrontWheelHitsTree(rig.rigs[1]);
    EXPECT_EQ(deaths, 1);

    // A rider that is switched off listens to no rig; switched on, only to the current one.
    rig.system->Restore();
    player->SetEnabled(false);
    player->ChangeBicycle(CycleId::Default);
    FrontWheelHitsTree(rig.rigs[0]);
    EXPECT_EQ(deaths, 1);
    player->SetEnabled(true);
    FrontWheelHitsTree(rig.rigs[1]);
    EXPECT_EQ(deaths, 1);
    FrontWheelHitsTree(rig.rigs[0]);
    EXPECT_EQ(deaths, 2);
}

TEST_F(PlayerBicycleTest, ATypeWithoutARigIsReportedAndTheCurrentOneStays) {
    Ride();
    testing::LogCapture log;
    player->ChangeBicycle(CycleId::Concept_Cycle_25);
    EXPECT_TRUE(log.Contains("У плеера нет объекта велосипеда с типом: Concept_Cycle_25"));
    EXPECT_EQ(player->CurrentBicycle(), static_cast<IBicycle*>(rig.rigs[0]));
    EXPECT_TRUE(rig.rigs[0]->gameObject()->activeSelf());
    FrontWheelHitsTree(rig.rigs[0]);
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerBicycleTest, ARestoreAfterAReviveStartsAnInvulnerableFlashingLife) {
    // Another player system elsewhere must not reset this rider: it listens to its own rig's.
    auto* stranger = Make("Stranger")->AddComponent<testing::FakePlayerSystem>();
    Ride();
    rig.sphere->danger.Invoke(rig.sphere);
    ASSERT_EQ(deaths, 1);
    ResurectionState::IsResurrectionRequired = true;
    stranger->Restore();
    EXPECT_FALSE(player->IsAlive());

    rig.system->Restore();
    EXPECT_TRUE(player->IsAlive());
    EXPECT_TRUE(player->IsInvul());
    EXPECT_TRUE(rig.rigs[0]->IsFlashing());
    FrontWheelHitsTree(rig.rigs[0]);
    EXPECT_EQ(deaths, 1);
    Frames(static_cast<int>(5.5f / 0.02f));
    EXPECT_FALSE(player->IsInvul());
    EXPECT_FALSE(rig.rigs[0]->IsFlashing());

    // A plain restore: vulnerable at once, no flashing.
    ResurectionState::IsResurrectionRequired = false;
    rig.system->Restore();
    EXPECT_FALSE(player->IsInvul());
    EXPECT_FALSE(rig.rigs[0]->IsFlashing());
    FrontWheelHitsTree(rig.rigs[0]);
    EXPECT_EQ(deaths, 2);
}

}  // namespace
}  // namespace fw
