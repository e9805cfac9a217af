// The race standing: the player's place from the straight distances to the finish line, when it
// is published and when it freezes, its text, the knock-off count per load and the crowns.
#include "contracts/finish/i_finish_group.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "race/standing/character_crown.h"
#include "race/standing/crown.h"
#include "race/standing/leader_controller.h"
#include "race/standing/place_helper.h"
#include "race/standing/rival_knocked_counter.h"
#include "testkit/race_fakes.h"
#include "testkit/ride_fixture.h"
#include "testkit/vector_matchers.h"

#include <vector>

namespace fw {
namespace {

using engine::Vector3;

using testing::FakeMover;

class FakeFinishGroup : public engine::Behaviour, public IFinishGroup {
public:
    engine::Transform* DestinationArrowTarget() const override { return line; }
    engine::Transform* FinishLineCenter() const override { return line; }
    engine::Transform* line = nullptr;
};

// The finish line at z = 1000; the player's sphere 100 m before it.
class StandingTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        AddSceneManager();
        level = Make("Level")->AddComponent<testing::FakeLevelController>();
        rider = AddRider();
        sphere = AddMovedSphere();
        sphere->transform()->SetPosition({0.0f, 0.0f, 900.0f});
        auto* line = Make("FinishLineCenter");
        line->transform()->SetPosition({0.0f, -100.0f, 1000.0f});
        Make("FinishGroup")->AddComponent<FakeFinishGroup>()->line = line->transform();
        mover = Make("Mover")->AddComponent<FakeMover>();
        leader = Make("Leader")->AddComponent<LeaderController>();
        connection = leader->ChangeLeaderPosition().Add(
            [this](void*, const LeaderPositionArgs& e) { raised.push_back(e.Position()); });
    }
    // A load of the track: the standing is computed from the next frame on.
    void Loaded() {
        scenes->RaiseLoadComplete();
        Frames(1);
    }
    // m from the finish line centre, straight ahead of it on the line's height.
    static Vector3 Before(float metres) { return {0.0f, -100.0f, 1000.0f - metres}; }

    testing::FakeLevelController* level = nullptr;
    testing::FakePlayer* rider = nullptr;
    testing::FakeTrackSphere* sphere = nullptr;
    FakeMover* mover = nullptr;
    LeaderController* leader = nullptr;
    std::vector<int> raised;
    engine::ScopedConnection connection;
};

TEST_F(StandingTest, WithoutRivalsThePlayerLeadsAndHearsItOnce) {
    Frames(2);
    EXPECT_TRUE(raised.empty()) << "nothing before a track is loaded";
    Loaded();
    Frames(3);
    EXPECT_EQ(leader->CurrentPosition(), 1);
    EXPECT_EQ(raised, (std::vector<int>{1}));
}

TEST_F(StandingTest, RivalsAheadAreTheNearerRidingOnesAndTheFinishedOnes) {
    // The player's sphere is 100 m (straight line) from the finish line's centre.
    sphere->transform()->SetPosition(Before(100.0f));
    struct Case {
        const char* what;
        Vector3 at;
        bool active, finished;
        bool ahead;
    };
    const Case cases[] = {
        {"riding, nearer", Before(50.0f), true, false, true},
        {"riding, further", Before(150.0f), true, false, false},
        {"riding, just as far", Before(100.0f), true, false, false},
        {"riding, nearer to one side", Vector3(60.0f, -100.0f, 990.0f), true, false, true},
        {"knocked off, nearer", Before(10.0f), false, false, false},
        {"finished, then knocked off", Before(300.0f), false, true, true},
        {"finished, still riding", Before(400.0f), true, true, true},
        {"standing on its last point, far", Before(120.0f), true, false, false},
    };
    Loaded();
    int expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mover->Add(c.at, c.active, c.finished);
        expected += c.ahead ? 1 : 0;
        Frames(1);
        EXPECT_EQ(leader->CurrentPosition(), expected);
    }
    EXPECT_EQ(leader->ComputePlace(), 5);
}

TEST_F(StandingTest, AFirstPlaceOtherThanOneIsRaisedTwice) {
    mover->Add(Before(10.0f));
    mover->Add(Before(20.0f));
    Loaded();
    EXPECT_EQ(raised, (std::vector<int>{3, 3}));
    Frames(2);
    EXPECT_EQ(raised.size(), 2u) << "then only on a change";
    mover->enemies[0].IsActive = false;  // knocked off
    Frames(1);
    EXPECT_EQ(raised, (std::vector<int>{3, 3, 2}));
}

TEST_F(StandingTest, ThePlaceFreezesAtTheFinishGateAndAtTheLevelsEnd) {
    Loaded();
    ASSERT_EQ(leader->CurrentPosition(), 1);
    rider->gate.Invoke(rider);
    mover->Add(Before(5.0f), true, true);  // a rival finishes after the player's gate
    Frames(3);
    EXPECT_EQ(leader->CurrentPosition(), 1);
    // The next load counts again, until the level completes.
    Loaded();
    EXPECT_EQ(leader->CurrentPosition(), 2);
    level->RaiseComplete(LevelArgs(1, 1, false, "Track_01"));
    mover->Add(Before(1.0f), true, true);
    Frames(2);
    EXPECT_EQ(leader->CurrentPosition(), 2);
    // An unload stops it too.
    scenes->RaiseUnloadBegin();
    Frames(1);
    EXPECT_EQ(leader->CurrentPosition(), 2);
}

TEST_F(StandingTest, APlaceIsWrittenBetweenTheFormatsTwoCharacters) {
    EXPECT_EQ(PlaceHelper::Format(1), "第1名");
    EXPECT_EQ(PlaceHelper::Format(12), "第12名");
    EXPECT_EQ(PlaceHelper::Format(0), "第0名");
    EXPECT_EQ(PlaceHelper::Format(-3), "第-3名");
}

TEST_F(StandingTest, KnockOffsBeforeARevivesReloadAreNotCounted) {
    auto* counter = Make("Knocked")->AddComponent<RivalKnockedCounter>();
    Loaded();
    for (int i = 0; i < 3; ++i) mover->destroyed.Invoke(mover);
    EXPECT_EQ(counter->Counter(), 3);
    // The revive reloads the track, whose new path mover takes over.
    engine::Object::Destroy(mover->gameObject());
    Frames(1);
    auto* reloaded = Make("Mover")->AddComponent<FakeMover>();
    Loaded();
    EXPECT_EQ(counter->Counter(), 0);
    reloaded->destroyed.Invoke(reloaded);
    EXPECT_EQ(counter->Counter(), 1);
}

TEST_F(StandingTest, TheCrownTurnsAboutItsOwnUpAxisAndStartsHidden) {
    auto* holder = Make("Rider");
    auto* crownObject = Make("LeaderCrown", holder->transform());
    crownObject->transform()->SetRotation(engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    auto* crown = crownObject->AddComponent<Crown>();
    auto* character = holder->AddComponent<CharacterCrown>();
    character->leaderCrown = crownObject;
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FALSE(crownObject->activeSelf());
    rider->RaiseFinish();
    EXPECT_TRUE(character->IsFinished());

    crownObject->SetActive(true);
    const Vector3 up = crownObject->transform()->up();
    Seconds(1.0f);
    // 90 degrees a second about its own (tilted) up axis: the up stays, the forward turns.
    EXPECT_THAT(crownObject->transform()->up(), testing::IsNear(up, 1e-3f));
    const float turned = engine::Quat::Angle(engine::Quat::Euler(0.0f, 0.0f, 90.0f),
                                             crownObject->transform()->rotation());
    EXPECT_NEAR(turned, crown->RotationSpeed, 1.0f);
}

}  // namespace
}  // namespace fw
