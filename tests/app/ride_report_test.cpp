// The summary line of a ride the program prints at its end: how long it went, how it ended and
// its top speed, for the ride last started only.
#include "app/ride_report.h"
#include "testkit/engine_fixture.h"
#include "testkit/ride_fakes.h"

#include "platform/time.h"

namespace fw {
namespace {

using engine::Vector3;
using testing::FakeLevelController;
using testing::FakePlayController;
using testing::FakePlayer;

// Quarter-second frames keep the game time exact.
class RideReportTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::SetMaximumDeltaTime(1.0f);
        face->SetFrameTime(0.25);
        play = Make("Play")->AddComponent<FakePlayController>();
        level = Make("Level")->AddComponent<FakeLevelController>();
        player = Make("Player")->AddComponent<FakePlayer>();
        report = Make("Report")->AddComponent<RideReport>();
        Frames(1);
    }
    FakePlayController* play = nullptr;
    FakeLevelController* level = nullptr;
    FakePlayer* player = nullptr;
    RideReport* report = nullptr;
};

TEST_F(RideReportTest, SaysHowTheRideEnded) {
    EXPECT_EQ(report->Summary(), "") << "no ride, nothing to add";
    player->RaiseSpeed(50.0f);  // before the start: not part of the ride

    play->Play();
    Frames(8);  // 2 s
    player->RaiseSpeed(10.0f);
    player->RaiseSpeed(20.0f);
    player->RaiseSpeed(15.0f);
    EXPECT_EQ(report->Summary(), ", riding (not finished) for 2.0 s, top speed 72.0 km/h");

    Frames(2);
    player->RaiseDie(Vector3(0, 0, 12.0f));
    level->RaiseFail(LevelFailArgs(1, "Track_01", 2.4f, Vector3(0.0f), 12.5f));
    player->RaiseSpeed(30.0f);  // after the crash: not counted
    Frames(4);
    EXPECT_EQ(report->Summary(), ", died after 2.4 s at 45.0 km/h, top speed 72.0 km/h");

    // The next ride replaces it.
    play->Play();
    Frames(6);
    player->RaiseSpeed(25.0f);
    player->RaiseFinish();
    level->RaiseComplete(LevelArgs(1, 1, false, "Track_01"));
    Frames(4);
    EXPECT_EQ(report->Summary(), ", finished in 1.5 s, top speed 90.0 km/h");

    // The level controller may report the crash first; a crash faster than any step reported
    // is the top speed too.
    play->Play();
    Frames(2);
    player->RaiseSpeed(10.0f);
    level->RaiseFail(LevelFailArgs(1, "Track_01", 0.5f, Vector3(0.0f), 11.0f));
    player->RaiseDie(Vector3(0, 0, 11.0f));
    EXPECT_EQ(report->Summary(), ", died after 0.5 s at 39.6 km/h, top speed 39.6 km/h");
}

// On a track with rivals the summary ends with how many were placed and knocked off.
TEST(RideReportFormatTest, RivalsFollowTheRideOnlyWhereThereAreRivals) {
    RideReport::Facts f;
    f.outcome = RideReport::Outcome::Finished;
    f.seconds = 27.3f;
    f.topSpeed = 36.0f;
    EXPECT_EQ(RideReport::Format(f), ", finished in 27.3 s, top speed 129.6 km/h");
    f.rivals = 60;
    f.knocked = 41;
    EXPECT_EQ(RideReport::Format(f),
              ", finished in 27.3 s, top speed 129.6 km/h, rivals 60, knocked 41");
}

// With the finish's services the summary tells what the ride earned: the place, the plate (or
// none, or the bonus track's distance), the wallet after it, the knock-off money and the coins.
TEST(RideReportFormatTest, TheEarningsFollowThePlace) {
    RideReport::Facts f;
    f.outcome = RideReport::Outcome::Finished;
    f.seconds = 27.3f;
    f.topSpeed = 36.0f;
    f.rivals = 60;
    f.knocked = 5;
    f.place = 4;
    f.plate = 250;
    f.plateType = "Darts";
    f.wallet = 1250;
    f.knockMoney = 500;
    f.coins = 12;
    const std::string head = ", finished in 27.3 s, top speed 129.6 km/h";
    EXPECT_EQ(RideReport::Format(f), head +
                                         ", rivals 60, place 4, plate 250 (Darts), wallet 1250, "
                                         "knocked 5 (money 500), coins 12");
    f.plate = -1;
    f.knocked = 0;
    f.knockMoney = 0;
    EXPECT_EQ(RideReport::Format(f),
              head + ", rivals 60, place 4, no plate, wallet 1250, knocked 0, coins 12");
    // The bonus track: no rivals, its distance instead of a plate.
    f.rivals = -1;
    f.place = 1;
    f.bonusReward = 1196;
    f.wallet = 2446;
    EXPECT_EQ(RideReport::Format(f), head + ", place 1, bonus 1196, wallet 2446, coins 12");
    // A crash earns no plate and says nothing about one.
    f.outcome = RideReport::Outcome::Died;
    f.bonusReward = -1;
    f.deathSpeed = 20.0f;
    EXPECT_EQ(RideReport::Format(f),
              ", died after 27.3 s at 72.0 km/h, top speed 129.6 km/h, "
              "place 1, wallet 2446, coins 12");
}

}  // namespace
}  // namespace fw
