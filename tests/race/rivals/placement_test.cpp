// Where the path mover puts rivals on a normal load: the global numbering of the usable points
// across paths, the finish-distance rule, and the order of the shared generator's draws (spawn
// per candidate point, then template, name and outfit of each rival as it is created).
#include "rivals_fixture.h"

#include "platform/game_object.h"
#include "platform/render/text_mesh.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "race/paths/level_paths.h"
#include "race/paths/way_path_loader_mover.h"
#include "race/rivals/enemy_titles_dictionary.h"
#include "race/rivals/new_enemy.h"

#include <string>
#include <utility>
#include <vector>

namespace fw {
namespace {

using engine::Vector3;
using testing::RivalsTest;
using testing::StraightPath;

class PlacementTest : public RivalsTest {};

PlayerPathList PathsOfLengths(const std::vector<int>& lengths) {
    PlayerPathList paths;
    for (std::size_t p = 0; p < lengths.size(); ++p)
        paths.push_back(StraightPath(lengths[p], 0.0f, 5.0f, 0.0f, 4.0f * static_cast<float>(p)));
    return paths;
}

TEST_F(PlacementTest, GlobalIndexesCountTheUsablePointsOfEveryPathInTurn) {
    struct Placed {
        int path, point, globalIndex;
    };
    struct Case {
        const char* name;
        std::vector<int> lengths;
        int skip;
        std::vector<Placed> placed;  // in creation order
        std::vector<int> saved;      // Save() right after the placement
    };
    const Case cases[] = {
        {"a path no longer than the skip takes no indexes",
         {7, 5, 8},
         5,
         {{0, 5, 0}, {0, 6, 1}, {2, 5, 2}, {2, 6, 3}, {2, 7, 4}},
         {0, 2, 3}},
        {"a path shorter than the skip takes none either",
         {4, 9},
         5,
         {{1, 5, 0}, {1, 6, 1}, {1, 7, 2}, {1, 8, 3}},
         {0, 1, 2}},
        {"without a skip the first two points still carry no rival",
         {3, 6},
         0,
         {{0, 2, 2}, {1, 2, 5}, {1, 3, 6}, {1, 4, 7}, {1, 5, 8}},
         {5, 6, 7}},
    };
    BuildTrack({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelPaths->pathListWithRotation = PathsOfLengths(c.lengths);
        levelPaths->skipFirstAmount = c.skip;
        Unload();
        Load();
        ASSERT_EQ(Enemies().size(), c.placed.size());
        for (std::size_t j = 0; j < c.placed.size(); ++j) {
            const EnemyActive& e = Enemies()[j];
            const Placed& want = c.placed[j];
            SCOPED_TRACE("rival " + std::to_string(j));
            EXPECT_EQ(PathIndexOf(e), want.path);
            EXPECT_EQ(PointOf(e), want.point);
            EXPECT_EQ(want.point + e.GlobalShift, want.globalIndex);
            const int last = c.lengths[want.path] - 1;
            EXPECT_EQ(e.CurrentTargetIndex, want.point == last ? -1 : want.point + 1);
            EXPECT_TRUE(e.IsActive);
            EXPECT_FALSE(e.IsFinished);
            // The rider stands 0.35 m below the path line, turned to the point's heading.
            const Vector3 expected = e.Path->Positions[want.point] + Vector3(0, -0.35f, 0);
            EXPECT_LT(engine::Vec3::Distance(Rider(e)->transform()->position(), expected), 1e-4f);
        }
        mover->Save();
        EXPECT_EQ(WayPathLoaderMover::EnemySavedIndexes, c.saved);
        WayPathLoaderMover::EnemySavedIndexes.clear();
    }
}

TEST_F(PlacementTest, APointExactlyTheFinishDistanceAwayIsNotUsed) {
    // The finish zone stands at z = 10000; the last three points lie 200.5, 200 and 199.5 m
    // from it, with the track's finish distance of 200 m.
    auto path = std::make_shared<PlayerPathWithRotation>(*StraightPath(5));
    for (float z : {9799.5f, 9800.0f, 9800.5f}) {
        path->Positions.emplace_back(0.0f, 0.0f, z);
        path->Rotations.push_back(engine::Quat::identity);
    }
    BuildTrack({path});
    ASSERT_EQ(levelPaths->finishDistance, 200.0f);
    Load();
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_EQ(PointOf(Enemies()[0]), 5);
}

TEST_F(PlacementTest, EveryCandidatePointDrawsThenEachRivalDrawsTemplateNameAndOutfit) {
    // Two paths, the second partly within the finish distance: those points still draw.
    struct Case {
        const char* name;
        float ratio;
        bool someRivals;
    };
    const Case cases[] = {
        {"spawn ratio 0: no rival, one draw per candidate point", 0.0f, false},
        {"spawn ratio 3 (chance 0.45): the draws interleave", 3.0f, true},
    };
    BuildTrack({StraightPath(30, 0.0f), StraightPath(25, 0.0f, 5.0f, 0.0f, 6.0f)});
    finish->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    levelPaths->finishDistance = 50.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelPaths->spawnRatioAndroid = c.ratio;
        Unload();
        engine::Random::InitState(4242);
        const testing::ExpectedLoad expected = Replay(engine::Random::generator().state());
        Load();
        EXPECT_TRUE(engine::Random::generator().state() == expected.after);
        EXPECT_EQ(!expected.rivals.empty(), c.someRivals);
        ASSERT_EQ(Enemies().size(), expected.rivals.size());
        for (std::size_t j = 0; j < expected.rivals.size(); ++j) {
            const testing::ExpectedRival& want = expected.rivals[j];
            const EnemyActive& e = Enemies()[j];
            SCOPED_TRACE("rival " + std::to_string(j));
            EXPECT_EQ(PathIndexOf(e), want.path);
            EXPECT_EQ(PointOf(e), want.point);
            EXPECT_EQ(TemplateOf(e), mover->PrefabsBicycle[want.templateIndex]);
            EXPECT_EQ(Rider(e)->nameText->text(), titles->EnemyTitiles[want.title]->Nickname());
            EXPECT_EQ(static_cast<int>(Rider(e)->BodyType()), want.outfit);
            // The outfit shown is the one drawn.
            engine::Transform* body = Rider(e)->BodyTransform();
            for (int outfit = 0; outfit < 3; ++outfit)
                EXPECT_EQ(body->GetChild(outfit)->gameObject()->activeSelf(),
                          outfit == want.outfit);
        }
    }
}

}  // namespace
}  // namespace fw
