// The distance reward of a ride: net progress along +z from the restore, never below 0, and
// final once the rider is past the finish line.
#include "finish/bonus/bonus_bonus_track_reward_counter.h"
#include "finish/plates/finish_group.h"
#include "platform/transform.h"
#include "testkit/ride_fixture.h"

#include <vector>

namespace fw {
namespace {

// Drives the counter from a rider at z = 100 towards a line at z = 1100 and reads the result from
// the getters and from the recorded update events. RewardAmount behaves as a running sum and
// Distance as a position relative to the start, so the two can differ.
class BonusRewardTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        AddSceneManager();
        player = AddRider();
        player->center = {3.0f, 1.0f, 100.0f};
        restore = Make("PlayerSystem")->AddComponent<testing::FakePlayerSystem>();
        auto* group = Make("FinishGroup")->AddComponent<FinishGroup>();
        line = Make("FinishLineCenter");
        // The line lies 51 m below the rider, which must not show in FullDistance: 1100 - 100
        // gives 1000, where the straight distance would be about 1001.
        line->transform()->SetPosition({0.0f, -50.0f, 1100.0f});
        group->finishLineCenter = line->transform();
        counter = Make("Reward")->AddComponent<BonusBonusTrackRewardCounter>();
        // Subscribed before the restore below, so updates raised by that restore are recorded too.
        connection = counter->UpdateValues().Add(
            [this](void*, const BonusTrackRewardCounterArgs& e) { updates.push_back(e); });
        // A load: the rig is restored on its start marker.
        TrackLoaded();
        restore->Restore();
    }
    // Moves the rider along z by metres, one frame at a time in 10 m steps.
    void Ride(float metres) {
        // The last step is cut to what is left: Ride(25) moves 10, 10 and 5 m, and Ride(0) runs no
        // frame.
        const float step = metres > 0.0f ? 10.0f : -10.0f;
        for (float done = 0.0f; std::fabs(done) < std::fabs(metres); done += step) {
            player->center.z += std::fabs(metres - done) < 10.0f ? metres - done : step;
            Frames(1);
        }
    }

    testing::FakePlayer* player = nullptr;
    testing::FakePlayerSystem* restore = nullptr;
    engine::GameObject* line = nullptr;
    BonusBonusTrackRewardCounter* counter = nullptr;
    std::vector<BonusTrackRewardCounterArgs> updates;
    // Declared after updates, so it is destroyed before the vector its handler writes into.
    engine::ScopedConnection connection;
};

TEST_F(BonusRewardTest, NetProgressAlongZPaysOneCoinAMetre) {
    EXPECT_FLOAT_EQ(counter->FullDistance(), 1000.0f);
    Ride(250.0f);
    Ride(-10.0f);
    Ride(20.0f);
    EXPECT_FLOAT_EQ(counter->RewardAmount(), 260.0f);
    EXPECT_FLOAT_EQ(counter->Distance(), 260.0f);
    ASSERT_FALSE(updates.empty());
    EXPECT_FLOAT_EQ(updates.back().RewardAmount(), 260.0f);
    EXPECT_FLOAT_EQ(updates.back().FullDistance(), 1000.0f);
    // Sideways and up or down count for nothing.
    player->center.x += 30.0f;
    player->center.y -= 20.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(counter->RewardAmount(), 260.0f);
}

// The reward is held at 0 during the 40 m back, then grows by the 30 m forward, although the rider
// at z = 90 is still 10 m behind the start and Distance stays 0.
TEST_F(BonusRewardTest, RidingBackFromTheStartKeepsTheRewardAtZero) {
    Ride(-40.0f);
    EXPECT_EQ(counter->RewardAmount(), 0.0f);
    EXPECT_EQ(counter->Distance(), 0.0f) << "behind the start";
    Ride(30.0f);
    EXPECT_FLOAT_EQ(counter->RewardAmount(), 30.0f) << "a step back is never owed";
    EXPECT_EQ(counter->Distance(), 0.0f);
}

TEST_F(BonusRewardTest, PassingTheFinishLineStopsTheCountingBeforeTheFinishEvent) {
    Ride(990.0f);
    EXPECT_FLOAT_EQ(counter->RewardAmount(), 990.0f);
    player->center.z = 1100.5f;
    Frames(1);
    EXPECT_TRUE(counter->IsPlayerFinished());
    // Taken after the crossing frame, so an update raised by that frame itself is allowed. The
    // 10.5 m of that frame are not paid.
    const std::size_t raised = updates.size();
    player->center.z = 1300.0f;
    Frames(3);
    EXPECT_FLOAT_EQ(counter->RewardAmount(), 990.0f);
    EXPECT_EQ(updates.size(), raised) << "no more updates";
    // The next load starts again from the rider's new place.
    restore->Restore();
    // No frame runs after the restore: the rider stands at 1300, beyond the line, so the cleared
    // flag comes from the restore alone.
    EXPECT_EQ(counter->RewardAmount(), 0.0f);
    EXPECT_FALSE(counter->IsPlayerFinished());
}

TEST_F(BonusRewardTest, DistanceNeverExceedsItsBound) {
    // Far enough out that the jump to z = 200100 stays short of the line and does not end the
    // count.
    line->transform()->SetPosition({0.0f, 0.0f, 500000.0f});
    restore->Restore();
    player->center.z += 200000.0f;
    Frames(1);
    EXPECT_EQ(counter->Distance(), BonusBonusTrackRewardCounter::kMaxDistance);
}

TEST_F(BonusRewardTest, WithoutAFinishGroupNothingIsCounted) {
    engine::Object::Destroy(line->transform()->gameObject());
    Frames(1);
    restore->Restore();
    Ride(50.0f);
    EXPECT_EQ(counter->RewardAmount(), 0.0f);
    // Either silence or reports of zero will do, since the restore in SetUp may already have
    // raised an update.
    EXPECT_TRUE(updates.empty() || updates.back().RewardAmount() == 0.0f);
}

}  // namespace
}  // namespace fw
