// The rivals on Track_01 as the game starts it: the level flow loads the track, the path mover
// places rivals on its recorded paths, they wait until the ride starts and then ride on; the
// same seed gives the same field (the scene manager reseeds the generator at every load, so the
// field of a track is the same whatever seed the run started with); a knocked-off rider gives
// way to a whole body in its outfit.
#include "app/autostart.h"
#include "content/rivals/ragdoll_outfits.h"
#include "contracts/game/layers_and_tags.h"
#include "contracts/race/i_new_enemy.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_manager.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "race/paths/way_path_loader_mover.h"
#include "race/rivals/die_enemy_pool.h"
#include "testkit/game_boot_fixture.h"

#include <vector>

namespace fw {
namespace {

using engine::Vector3;

struct Field {
    std::size_t count = 0;
    std::vector<Vector3> first;  // where the first rivals stand
};

class RideRivalsTest : public testing::GameBootTest {
protected:
    // Runs frames until a track load has completed and its path mover has placed its rivals.
    WayPathLoaderMover* WaitForRivals() {
        for (int i = 0; i < 1200 && loads == 0; ++i) Frames(1);
        loads = 0;
        auto* mover = engine::FindObjectOfType<WayPathLoaderMover>();
        return mover && !mover->Enemies().empty() ? mover : nullptr;
    }
    // Counts the track loads of the game's scene manager from now on.
    void CountLoads() {
        for (int i = 0; i < 600 && !engine::FindObjectOfType<ISceneManager>(); ++i) Frames(1);
        auto* scenes = engine::FindObjectOfType<ISceneManager>();
        ASSERT_NE(scenes, nullptr);
        loadCounter =
            scenes->SceneLoadComplete().Add([this](void*, const SceneLoadArgs&) { ++loads; });
    }
    int loads = 0;
    engine::ScopedConnection loadCounter;

    static Field FieldOf(const WayPathLoaderMover& mover) {
        Field f;
        f.count = mover.Enemies().size();
        for (std::size_t i = 0; i < std::min<std::size_t>(5, f.count); ++i)
            f.first.push_back(mover.Enemies()[i].Enemy->RootObject()->transform()->position());
        return f;
    }
};

TEST_F(RideRivalsTest, RivalsArePlacedAndRideOnceTheRideStarts) {
    // The rider waits a second at the start: the rivals wait with it.
    auto* starter = engine::GameObject::Create("Autostart");
    app->sceneManager().DontDestroyOnLoad(starter);
    auto* autostart = starter->AddComponent<Autostart>();
    autostart->startDelay = 1.0f;
    app->sceneManager().LoadScene(0);
    CountLoads();
    WayPathLoaderMover* mover = WaitForRivals();
    ASSERT_NE(mover, nullptr);
    EXPECT_GE(mover->Enemies().size(), 30u);
    const Field before = FieldOf(*mover);
    Frames(20);
    ASSERT_FALSE(autostart->started());
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(FieldOf(*mover).first, before.first) << "rivals move before the start";

    for (int i = 0; i < 600 && !autostart->started(); ++i) Frames(1);
    ASSERT_TRUE(autostart->started());
    Frames(60);
    EXPECT_TRUE(mover->IsMoving());
    // The path positions advance at 10 m/s, near the player or not.
    const EnemyActive& first = mover->Enemies().front();
    EXPECT_GT(engine::Vec3::Distance(first.Position, first.Path->Positions.front()), 5.0f);
    const Field after = FieldOf(*mover);
    int moved = 0;
    for (std::size_t i = 0; i < before.first.size(); ++i)
        if (engine::Vec3::Distance(after.first[i], before.first[i]) > 1.0f) ++moved;
    EXPECT_GT(moved, 0) << "no rival near the start moved";
}

TEST_F(RideRivalsTest, TheSameSeedGivesTheSameField) {
    app->sceneManager().LoadScene(0);
    CountLoads();
    WayPathLoaderMover* mover = WaitForRivals();
    ASSERT_NE(mover, nullptr);
    std::vector<Field> fields;
    for (int seed : {7, 7}) {
        engine::Random::InitState(seed);
        auto* scenes = engine::FindObjectOfType<ISceneManager>();
        ASSERT_NE(scenes, nullptr);
        scenes->RestartCurrentLevel();
        mover = WaitForRivals();
        ASSERT_NE(mover, nullptr);
        fields.push_back(FieldOf(*mover));
    }
    EXPECT_EQ(fields[0].count, fields[1].count);
    EXPECT_EQ(fields[0].first, fields[1].first);
}

// The player's rig entering a rival's trigger knocks it off: the body thrown in its place is
// the whole body, bone by bone where the rider sat (not only its pelvis, the rest left at the
// parking place far above), and it wears the rider's outfit.
TEST_F(RideRivalsTest, AKnockedOffRiderIsReplacedByItsWholeBodyInItsOutfit) {
    app->sceneManager().LoadScene(0);
    CountLoads();
    WayPathLoaderMover* mover = WaitForRivals();
    ASSERT_NE(mover, nullptr);
    auto* pool = engine::FindObjectOfType<DieEnemyPool>();
    ASSERT_NE(pool, nullptr);
    ASSERT_FALSE(pool->bodies.empty());
    INewEnemy* rider = mover->Enemies().front().Enemy.Get();
    ASSERT_NE(rider, nullptr);
    const Vector3 seat = rider->BodyTransform()->position();
    const BodyType outfit = rider->BodyType();

    auto* intruder = engine::GameObject::Create("Intruder");
    intruder->SetLayer(RideLayers::kRig);
    intruder->transform()->SetPosition(rider->BicycleCenter()->position());
    intruder->AddComponent<physics::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    intruder->AddComponent<physics::Rigidbody>()->SetIsKinematic(true);
    Frames(3);
    ASSERT_FALSE(rider->RootObject()->activeSelf()) << "the rider was not knocked off";

    IRagdollController* body = pool->bodies.front().Get();
    ASSERT_NE(body, nullptr);
    auto* outfits = body->RootObject()->GetComponent<content::RagdollOutfits>();
    ASSERT_NE(outfits, nullptr);
    ASSERT_EQ(outfits->bones.size(), 11u);
    for (const content::RagdollOutfits::Bone& bone : outfits->bones) {
        render::MeshFilter* filter = bone.filter.Get();
        ASSERT_NE(filter, nullptr);
        const std::string& name = filter->gameObject()->name();
        EXPECT_LT(engine::Vec3::Distance(filter->transform()->position(), seat), 3.0f) << name;
        EXPECT_EQ(filter->sharedMesh(), bone.outfits[static_cast<std::size_t>(outfit)]) << name;
        auto* look = filter->gameObject()->GetComponent<render::MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->color(), bone.tints[static_cast<std::size_t>(outfit)]) << name;
        auto* part = filter->gameObject()->GetComponent<physics::Rigidbody>();
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(part->isKinematic()) << name;
    }
}

}  // namespace
}  // namespace fw
