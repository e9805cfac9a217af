// The leader's crown on the rider's bicycle: shown exactly while the standing says place 1, and
// left as it is once the rider has finished.
#include "contracts/race/i_leader_controller.h"
#include "ride/player/player.h"
#include "testkit/ride_fixture.h"

namespace fw {
namespace {

// Drives the leader's place by hand and compares the crown object's active flag with it.
// FakeLeader stores the place before raising its event, so a listener gets the same value from the
// argument and from CurrentPosition. The test wakes the rider, loads the track, resets, raises
// places, then finishes and raises one more.
class FakeLeader : public engine::Behaviour, public ILeaderController {
public:
    engine::Event<LeaderPositionArgs>& ChangeLeaderPosition() override { return change; }
    int CurrentPosition() const override { return position; }
    void Raise(int value) {
        position = value;
        change.Invoke(this, LeaderPositionArgs(value));
    }
    int position = 1;
    engine::Event<LeaderPositionArgs> change;
};

class PlayerCrownTest : public testing::RideTest {};

TEST_F(PlayerCrownTest, TheCrownShowsWhileLeadingUntilTheFinish) {
    AddSceneManager();
    auto* sphere = Make("Sphere")->AddComponent<testing::FakeTrackSphere>();
    auto* leader = Make("Leader")->AddComponent<FakeLeader>();
    auto* riderObject = Make("Player");
    // Kept inactive until the bicycle and its crown are in place, so the rider does not wake
    // without them.
    riderObject->SetActive(false);
    auto* rider = riderObject->AddComponent<Player>();
    auto* bicycleObject = Make("Bicycle", riderObject->transform());
    auto* bicycle = bicycleObject->AddComponent<testing::FakeBicycle>();
    bicycle->crown = Make("LeaderCrown", bicycleObject->transform());
    bicycle->crown->SetActive(false);
    riderObject->SetActive(true);
    TrackLoaded();
    rider->Reset(false);

    // The fake starts at place 1, so 3 comes first to prove hiding; the last 1 leaves the crown
    // visible for the finish check.
    for (int place : {3, 1, 2, 1}) {
        leader->Raise(place);
        EXPECT_EQ(bicycle->crown->activeSelf(), place == 1) << place;
    }
    sphere->finish.Invoke(sphere, FinishArgs({0, 0, 0}));
    leader->Raise(2);
    EXPECT_TRUE(bicycle->crown->activeSelf()) << "a finished rider keeps what it had";
}

}  // namespace
}  // namespace fw
