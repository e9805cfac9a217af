// Which track a level plays: the first levels in list order, then a fixed replay order that is
// the same on every machine, never repeats a track back to back and wraps above level 1000.
#include "platform/random.h"
#include "shell/scenes/async_scenes_manager.h"
#include "shell/scenes/track_list.h"
#include "testkit/engine_fixture.h"

#include <fmt/format.h>

#include <set>
#include <utility>

namespace fw {
namespace {

class LevelMappingTest : public testing::EngineTest {
protected:
    // A scene manager with `count` tracks and nothing around it.
    AsyncScenesManager* Manager(int count) {
        auto* go = Make("Scenes");
        go->SetActive(false);
        auto* m = go->AddComponent<AsyncScenesManager>();
        for (int i = 1; i <= count; ++i) m->scenesTracks.emplace_back(fmt::format("T{}", i));
        go->SetActive(true);
        return m;
    }
};

TEST_F(LevelMappingTest, FirstLevelsPlayTheTracksInListOrder) {
    auto* m = Manager(20);
    ASSERT_EQ(m->LevelCount(), 20);
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(m->GetRandomSceneIdById(level), level);
}

TEST_F(LevelMappingTest, ReplayNeverPlaysATrackTwiceInARow) {
    auto* m = Manager(20);
    EXPECT_NE(m->GetRandomSceneIdById(21), 20) << "level 21 follows the last track";
    std::set<int> seen;
    int previous = m->GetRandomSceneIdById(20);
    for (int level = 21; level <= 1000; ++level) {
        const int track = m->GetRandomSceneIdById(level);
        ASSERT_GE(track, 1) << "level " << level;
        ASSERT_LE(track, 20) << "level " << level;
        ASSERT_NE(track, previous) << "levels " << level - 1 << " and " << level;
        seen.insert(track);
        previous = track;
    }
    // The replay is spread over the whole list, not a short cycle.
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(LevelMappingTest, LevelsAboveAThousandWrapAround) {
    auto* m = Manager(20);
    const std::pair<int, int> same[] = {{1001, 2},  {1000, 1999}, {2000, 1},
                                        {1021, 22}, {3456, 457},  {1020, 21}};
    for (auto [a, b] : same)
        EXPECT_EQ(m->GetRandomSceneIdById(a), m->GetRandomSceneIdById(b))
            << "levels " << a << " and " << b;
    EXPECT_EQ(m->GetRandomSceneIdById(2000), 1);
    EXPECT_EQ(m->GetRandomSceneIdById(1001), 2);
}

TEST_F(LevelMappingTest, MappingIsAPureFunctionOfLevelAndTrackCount) {
    auto* m = Manager(20);
    const int first = m->GetRandomSceneIdById(345);
    // Unrelated draws from the shared generator in between change nothing.
    engine::Random::InitState(12345);
    for (int i = 0; i < 17; ++i) engine::Random::Range(0, 100);
    m->GetRandomSceneIdById(77);
    EXPECT_EQ(m->GetRandomSceneIdById(345), first);
    // Another manager with as many tracks replays the same order.
    auto* other = Manager(20);
    for (int level = 1; level <= 300; ++level)
        ASSERT_EQ(other->GetRandomSceneIdById(level), m->GetRandomSceneIdById(level))
            << "level " << level;
}

TEST_F(LevelMappingTest, ReplayOrderIsTheSameOnEveryMachine) {
    // The generator reseeded with 777 fixes this order for every player of the 20 tracks; a
    // change here changes which track every existing player meets next.
    auto* m = Manager(20);
    std::vector<int> replay;
    for (int level = 21; level <= 30; ++level) replay.push_back(m->GetRandomSceneIdById(level));
    EXPECT_EQ(replay, (std::vector<int>{13, 14, 5, 18, 8, 10, 1, 19, 3, 8}));
}

TEST_F(LevelMappingTest, OddListsAndIds) {
    testing::LogCapture log;
    auto* m = Manager(20);
    EXPECT_EQ(m->GetRandomSceneIdById(0), 0);
    EXPECT_EQ(m->GetRandomSceneIdById(-3), 0);
    EXPECT_EQ(log.Count("Wrong id"), 2);

    auto* one = Manager(1);
    for (int level : {1, 2, 3, 50, 1001}) EXPECT_EQ(one->GetRandomSceneIdById(level), 1);

    auto* none = Manager(0);
    for (int level : {1, 2, 999}) EXPECT_EQ(none->GetRandomSceneIdById(level), 1);

    auto* two = Manager(2);
    for (int level = 3; level <= 10; ++level)
        EXPECT_EQ(two->GetRandomSceneIdById(level), level % 2 == 1 ? 1 : 2)
            << "with two tracks the replay alternates, level " << level;
}

TEST_F(LevelMappingTest, StandardTrackListNamesTwentyTracks) {
    const TrackList list = TrackList::Standard();
    ASSERT_EQ(list.regular.size(), 20u);
    EXPECT_EQ(list.regular.front().sceneName, "Track_01");
    EXPECT_EQ(list.regular.back().sceneName, "Track_20");
    EXPECT_TRUE(list.bonus.IsBonusTrack());
    EXPECT_FALSE(list.test.IsBonusTrack());
    std::set<std::string> names{list.bonus.sceneName, list.test.sceneName};
    for (auto& t : list.regular) names.insert(t.sceneName);
    EXPECT_EQ(names.size(), 22u);
}

}  // namespace
}  // namespace fw
