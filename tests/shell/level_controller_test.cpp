// The level controller and the rider: the rider of the track introduces itself, also when the
// track is loaded after the controller; its finish completes the level under the finish gravity,
// its one death per life fails it with the crash point and speed; and a revive the controller
// cannot reload leaves no revive pending.
#include "shell/level/level_controller.h"
#include "contracts/race/resurection_state.h"
#include "platform/physics/physics.h"
#include "ride/player/player.h"
#include "testkit/ride_fixture.h"

#include <optional>
#include <vector>

namespace fw {
namespace {

using engine::Vector3;
using testing::FakeTrackSphere;

// The rider on a stand-in ride sphere in a loaded track.
class PlayerTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        AddSceneManager();
        sphere = Make("Sphere")->AddComponent<FakeTrackSphere>();
        player = Make("Player")->AddComponent<Player>();
        TrackLoaded();
        player->Reset(false);
    }

    FakeTrackSphere* sphere = nullptr;
    Player* player = nullptr;
    std::vector<engine::ScopedConnection> keep;
};

TEST_F(PlayerTest, LevelControllerCompletesOnFinishAndFailsOnDeath) {
    auto* go = Make("Level");
    go->SetActive(false);
    auto* level = go->AddComponent<LevelController>();
    go->SetActive(true);
    ASSERT_EQ(level->Player(), static_cast<IPlayer*>(player));
    int completes = 0;
    std::vector<LevelFailArgs> fails;
    keep.push_back(level->LevelComplete().Add([&](void*, const LevelArgs&) { ++completes; }));
    keep.push_back(
        level->LevelFail().Add([&](void*, const LevelFailArgs& e) { fails.push_back(e); }));

    sphere->finish.Invoke(sphere, FinishArgs({0, 0, 0}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(physics::Physics::gravity(), Vector3(0, -50, 0));
    // The next set-up brings the normal gravity back.
    player->Reset(false);
    EXPECT_EQ(physics::Physics::gravity(), Vector3(0, -9.8f, 0));

    sphere->position = {4, 5, 6};
    sphere->velocityLastFrame = {0, 3, 4};
    sphere->danger.Invoke(sphere);
    sphere->danger.Invoke(sphere);
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0].Position(), Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(fails[0].Velocity(), 5.0f);
    EXPECT_EQ(completes, 1);

    // A finish after the death reaches nobody.
    sphere->finish.Invoke(sphere, FinishArgs({0, 0, 0}));
    EXPECT_EQ(completes, 1);
}

// The level controller outlives the tracks: the rider of a track loaded later introduces itself.
using PlayerLoadedAfterLevelTest = testing::RideTest;

TEST_F(PlayerLoadedAfterLevelTest, RiderOfANewTrackIsHeardByTheLevelController) {
    auto* level = Make("Level")->AddComponent<LevelController>();
    EXPECT_EQ(level->Player(), nullptr);
    auto* sphere = Make("Sphere")->AddComponent<FakeTrackSphere>();
    auto* player = Make("Player")->AddComponent<Player>();
    ASSERT_EQ(level->Player(), static_cast<IPlayer*>(player));
    int completes = 0;
    auto c = level->LevelComplete().Add([&](void*, const LevelArgs&) { ++completes; });
    sphere->finish.Invoke(sphere, FinishArgs({0, 0, 0}));
    EXPECT_EQ(completes, 1);
}

// The revive state is put back by the bench after the test.
using ReviveWithoutScenesTest = testing::RideTest;

TEST_F(ReviveWithoutScenesTest, AReviveThatCannotReloadLeavesNoPendingRevive) {
    auto* level = Make("Level")->AddComponent<LevelController>();
    std::optional<bool> flagAtContinue;
    engine::ScopedConnection c = level->LevelContinue().Add([&](void*, const LevelArgs&) {
        flagAtContinue = ResurectionState::IsResurrectionRequired;
    });
    testing::LogCapture log;
    level->Revive();
    EXPECT_EQ(flagAtContinue, std::optional<bool>(true));
    EXPECT_TRUE(log.Contains("no scene manager to reload the level for a revive"));
    EXPECT_FALSE(ResurectionState::IsResurrectionRequired) << "the next load is no revive";
}

}  // namespace
}  // namespace fw
