// The rivals in the track scenes: a regular track holds the path mover over the rival templates,
// the wreck pools of the right sizes, the shipped name records and its recorded paths; the bonus
// and the test track hold none. A bad name record is left out, the others still serve. The
// rivals riding Track_01 with the whole game around them are checked with the program
// (tests/app/ride_rivals_test.cpp).
#include "content/rivals/rival_field.h"
#include "content/player_rig/player_rig.h"
#include "content/rivals/rival_templates.h"
#include "content/rivals/rival_titles.h"
#include "content/track/track_scene_builder.h"
#include "contracts/game/layers_and_tags.h"
#include "platform/game_object.h"
#include "platform/physics/physics.h"
#include "platform/scene_manager.h"
#include "platform/transform.h"
#include "race/paths/level_paths.h"
#include "race/paths/way_path_loader_mover.h"
#include "race/rivals/die_enemy_pool.h"
#include "race/rivals/die_vehicle_pool.h"
#include "race/rivals/enemy_titles_dictionary.h"
#include "testkit/engine_fixture.h"

#include <set>

namespace fw::content {
namespace {

class RivalFieldTest : public fw::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTrackScenes(app->sceneManager().registry());
        RegisterPlayerRig();
        RegisterRivals();
    }
    void TearDown() override {
        TrackSceneBuilder::ClearDecorators();
        EngineTest::TearDown();
    }
    void Load(const std::string& name) {
        ASSERT_TRUE(app->sceneManager().LoadScene(name));
        Frames(3);
    }
};

TEST_F(RivalFieldTest, ARegularTrackHoldsTheMoverPoolsNamesAndPaths) {
    Load("Track_01");
    auto* mover = engine::FindObjectOfType<WayPathLoaderMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->PrefabsBicycle, RivalTemplateNames());
    // Six templates over the three kinds of bicycle.
    EXPECT_GE(mover->PrefabsBicycle.size(), 6u);
    std::set<VehicleType> kinds;
    for (const RivalTemplate& t : RivalTemplates()) kinds.insert(t.type);
    EXPECT_EQ(kinds.size(), 3u);
    // The container belongs to the track scene and is active, so a rival wakes as it is made.
    engine::Transform* container = mover->BicyclesContainer.Get();
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->gameObject()->activeInHierarchy());
    EXPECT_EQ(container->gameObject()->scene(), mover->gameObject()->scene());
    EXPECT_EQ(mover->gameObject()->scene()->name(), "Track_01");

    auto* vehicles = engine::FindObjectOfType<DieVehiclePool>();
    auto* bodies = engine::FindObjectOfType<DieEnemyPool>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_NE(bodies, nullptr);
    EXPECT_EQ(vehicles->VehiclesGorod.size(), 8u);
    EXPECT_EQ(vehicles->VehiclesBMX.size(), 8u);
    EXPECT_EQ(bodies->bodies.size(), 10u);
    for (auto* list : {&vehicles->VehiclesGorod, &vehicles->VehiclesBMX})
        for (auto& wreck : *list) {
            ASSERT_TRUE(wreck);
            EXPECT_GT(wreck->transform()->position().y, 10000.0f);
            EXPECT_EQ(wreck->gameObject()->layer(), RideLayers::kWreck);
        }

    auto* titles = engine::FindObjectOfType<EnemyTitlesDictionary>();
    ASSERT_NE(titles, nullptr);
    EXPECT_GE(titles->EnemyTitiles.size(), 40u);

    auto* paths = engine::FindObjectOfType<LevelPaths>();
    ASSERT_NE(paths, nullptr);
    EXPECT_GE(paths->PathList().size(), 8u);
    for (const auto& path : paths->PathList()) EXPECT_EQ(path->LevelName, "Track_01");
}

TEST_F(RivalFieldTest, TheBonusAndTheTestTrackHaveNoRivals) {
    for (const char* name : {"Track_Bonus", "Track_Test"}) {
        SCOPED_TRACE(name);
        Load(name);
        EXPECT_EQ(engine::FindObjectOfType<WayPathLoaderMover>(), nullptr);
        EXPECT_EQ(engine::FindObjectOfType<LevelPaths>(), nullptr);
    }
    EXPECT_TRUE(IsRegularTrack("Track_20"));
    EXPECT_FALSE(IsRegularTrack("Track_21"));
    EXPECT_FALSE(IsRegularTrack("Track_00"));
}

// The rival meets the player's rig and thrown wrecks, and nothing of the track.
TEST_F(RivalFieldTest, TheRivalLayerMeetsOnlyTheRigAndWrecks) {
    Load("Track_01");
    using physics::Physics;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(RideLayers::kRival, RideLayers::kRig));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(RideLayers::kRival, RideLayers::kWreck));
    for (int other : {TrackLayers::kTerrain, TrackLayers::kTrigger, TrackLayers::kCoin,
                      RideLayers::kPlayerSphere, RideLayers::kRival})
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(RideLayers::kRival, other)) << other;
}

TEST_F(RivalFieldTest, ABadNameRecordIsLeftOutAndTheOthersServe) {
    const EnemyTitleList titles = ParseRivalTitles(
        R"({"titles": [{"nickname": "Max", "flag": "flag_de"}, {"nickname": ""},
                       {"flag": "flag_de"}, 7, {"nickname": "Саша", "flag": "flag_ru"}]})",
        "test");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0]->Nickname(), "Max");
    EXPECT_EQ(titles[1]->Nickname(), "Саша");
    EXPECT_TRUE(ParseRivalTitles("[1, 2]", "test").empty());
}

}  // namespace
}  // namespace fw::content
