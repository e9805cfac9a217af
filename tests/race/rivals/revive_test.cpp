// A revive keeps the rivals: the level controller has the path mover save how far every riding
// rival had come before the track is reloaded, the reload puts exactly those rivals back on the
// last point each had reached (drawing only their templates, names and outfits), and the load
// after that scatters rivals at random again.
#include "rivals_fixture.h"

#include "contracts/race/resurection_state.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "race/paths/way_path_loader_mover.h"
#include "race/rivals/new_enemy.h"
#include "shell/level/level_controller.h"

#include <utility>
#include <vector>

namespace fw {
namespace {

using engine::Vector3;
using testing::RivalsTest;
using testing::StraightPath;

class ReviveTest : public RivalsTest {
public:
    void TearDown() override {
        ResurectionState::IsResurrectionRequired = false;
        RivalsTest::TearDown();
    }

    std::vector<std::pair<int, int>> Placed() const {
        std::vector<std::pair<int, int>> out;
        for (const EnemyActive& e : Enemies()) out.emplace_back(PathIndexOf(e), PointOf(e));
        return out;
    }
};

TEST_F(ReviveTest, TheReloadAfterARevivePutsBackExactlyTheRidingRivals) {
    // Path 0: points 5..11 carry rivals, path 1: points 5..7; both 5 m apart.
    BuildTrack({StraightPath(12), StraightPath(8, 0.0f, 5.0f, 0.0f, 6.0f)});
    auto* level = Make("LevelController")->AddComponent<LevelController>();
    Load();
    ASSERT_EQ(Enemies().size(), 10u);
    StartPlaying();
    // 6 m: every moving rival has passed one point; those heading for their last point are
    // finished (path 0 point 10, path 1 point 6); those on a last point never moved.
    Steps(30);
    // Knocked off by a tree, so that its wreck knocks off nobody else.
    mover->KillEnemy(nullptr, ContactWithPlayerArgs(Rider(Enemies()[0])), false);
    player->die.Invoke(player, PlayerDieArgs(Vector3(0, 0, 20)));
    // Frozen from the crash on.
    const Vector3 frozen = Enemies()[1].Position;
    Steps(10);
    EXPECT_EQ(Enemies()[1].Position, frozen);

    level->Revive();
    ASSERT_EQ(sceneManager->restarts, 1);
    // Saved before the reload was asked for: the global indexes of path 0's points 7..10 and
    // path 1's point 6 (path 0 has 7 usable points).
    EXPECT_EQ(sceneManager->savedAtRestart, (std::vector<int>{2, 3, 4, 5, 8}));

    Unload();
    const auto before = engine::Random::generator().state();
    Load();
    const std::vector<std::pair<int, int>> back{{0, 7}, {0, 8}, {0, 9}, {0, 10}, {1, 6}};
    EXPECT_EQ(Placed(), back);
    for (const EnemyActive& e : Enemies()) {
        EXPECT_TRUE(e.IsActive);
        EXPECT_EQ(e.CurrentTargetIndex, PointOf(e) + 1);
    }
    EXPECT_TRUE(WayPathLoaderMover::EnemySavedIndexes.empty());
    // No spawn draws: three draws (template, name, outfit) for each rival put back.
    engine::Xorshift128 shadow;
    shadow.SetState(before);
    for (std::size_t k = 0; k < 3 * back.size(); ++k) shadow.NextUInt();
    EXPECT_TRUE(engine::Random::generator().state() == shadow.state());

    // The next load is a normal one: every candidate point draws, and with this track's ratio
    // carries a rival again.
    Unload();
    const testing::ExpectedLoad expected = Replay(engine::Random::generator().state());
    Load();
    EXPECT_EQ(Enemies().size(), 10u);
    EXPECT_TRUE(engine::Random::generator().state() == expected.after);
}

}  // namespace
}  // namespace fw
