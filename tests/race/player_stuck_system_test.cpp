// The stuck detector: standing phases timed against the speed threshold, one notice per stop,
// and only a ride that is on is watched.
#include "testkit/ride_fixture.h"

#include "race/recovery/player_stuck_system.h"

#include <vector>

namespace fw {
namespace {

using testing::FakePlayController;
using testing::FakePlayer;

class StuckTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        player = Make("Player")->AddComponent<FakePlayer>();
        play = Make("Play")->AddComponent<FakePlayController>();
        stuck = Make("Stuck")->AddComponent<PlayerStuckSystem>();
        keep.push_back(stuck->Stuck().Add([this](void*) { ++stucks; }));
        keep.push_back(stuck->Unstuck().Add([this](void*) { ++unstucks; }));
    }
    // Rides at speed (backwards, so that only the magnitude can tell) for that long.
    void Ride(float speed, float seconds, double frameTime = 0.02) {
        face->SetFrameTime(frameTime);
        player->velocity = {0.0f, 0.0f, -speed};
        Frames(static_cast<int>(seconds / frameTime + 0.5));
    }

    FakePlayer* player = nullptr;
    FakePlayController* play = nullptr;
    PlayerStuckSystem* stuck = nullptr;
    int stucks = 0, unstucks = 0;
    std::vector<engine::ScopedConnection> keep;
};

TEST_F(StuckTest, StandingPhasesAreTimedAgainstTheSpeedThreshold) {
    struct Segment {
        float speed, seconds;
    };
    struct Case {
        const char* name;
        std::vector<Segment> ride;
        int stucks, unstucks;
    };
    const Case cases[] = {
        {"exactly 1 m/s counts as moving", {{1.0f, 5.0f}}, 0, 0},
        {"5 s just below 1 m/s", {{0.99f, 5.0f}}, 2, 0},
        {"5 s standing still", {{0.0f, 5.0f}}, 2, 0},
        {"a 1 s dip then speed", {{0.5f, 1.0f}, {3.0f, 3.0f}}, 0, 1},
        {"speed, a dip, speed", {{3.0f, 1.0f}, {0.5f, 1.0f}, {3.0f, 1.0f}}, 0, 1},
        {"a stand of 3 s then speed", {{0.0f, 3.0f}, {3.0f, 1.0f}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stucks = unstucks = 0;
        // A fresh detector for every ride: the timer is not reset when play starts.
        engine::Object::DestroyImmediate(stuck->gameObject());
        keep.clear();
        stuck = Make("Stuck")->AddComponent<PlayerStuckSystem>();
        keep.push_back(stuck->Stuck().Add([this](void*) { ++stucks; }));
        keep.push_back(stuck->Unstuck().Add([this](void*) { ++unstucks; }));
        play->Play();
        for (const Segment& s : c.ride) Ride(s.speed, s.seconds);
        EXPECT_EQ(stucks, c.stucks);
        EXPECT_EQ(unstucks, c.unstucks);
    }
}

TEST_F(StuckTest, StuckComesOnlyOnceTheTimerExceedsTheNotifyTime) {
    play->Play();
    // 0.25 s frames add up exactly: the first slow frame starts the phase, eight more reach 2 s.
    Ride(0.0f, 9 * 0.25f, 0.25);
    EXPECT_FLOAT_EQ(stuck->StuckedTimer(), 2.0f);
    EXPECT_EQ(stucks, 0);
    Ride(0.0f, 0.25f, 0.25);
    EXPECT_EQ(stucks, 1);
    EXPECT_EQ(stuck->StuckedTimer(), 0.0f);
    EXPECT_FALSE(stuck->IsStucked());
}

TEST_F(StuckTest, OnlyARideThatIsOnIsWatched) {
    Ride(0.0f, 5.0f);
    EXPECT_EQ(stucks, 0) << "before StartPlaying";
    play->Play();
    EXPECT_TRUE(stuck->IsPlayStarted());
    player->RaiseDie();
    EXPECT_FALSE(stuck->IsPlayStarted());
    Ride(0.0f, 5.0f);
    EXPECT_EQ(stucks, 0) << "after Die";
    play->Play();
    player->RaiseFinish();
    Ride(0.0f, 5.0f);
    EXPECT_EQ(stucks, 0) << "after Finish";
    play->Play();
    Ride(0.0f, 5.0f);
    EXPECT_EQ(stucks, 2) << "a new ride is watched again";
}

}  // namespace
}  // namespace fw
