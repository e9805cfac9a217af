// The player's rig in the track scenes: one rig per track on its start marker, riding the way
// the track is set with the camera, the effects and the input around it; the rider on every
// bicycle type and its wreck landing on the terrain; the ride's collision layers; the sphere
// resting on the terrain with the front wheel on it. A held finger riding Track_01 with the whole
// game around it is checked with the program (tests/app/ride_track01_test.cpp).
#include "content/player_rig/player_rig.h"
#include "content/player_rig/ride_layers.h"
#include "content/rig/bicycle_builder.h"
#include "content/track/track_scene_builder.h"
#include "content/track/track_settings.h"
#include "content/track/track_tags.h"
#include "contracts/ride/i_bicycle.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_manager.h"
#include "platform/transform.h"
#include "race/recovery/die_player_pool.h"
#include "race/recovery/player_stuck_system.h"
#include "race/recovery/player_system.h"
#include "race/recovery/resurection_system.h"
#include "ride/camera/camera_simply_follower.h"
#include "ride/camera/snow_fx_follower.h"
#include "ride/camera/warp_effect.h"
#include "ride/input/input_handler_mobile.h"
#include "ride/input/input_handler_system.h"
#include "ride/player/player.h"
#include "ride/sphere/rear_sphere.h"
#include "ride/sphere/sphere_controller.h"
#include "testkit/engine_fixture.h"
#include "testkit/ride_fakes.h"
#include "testkit/vector_matchers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fw::content {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace Vec3 = engine::Vec3;

// Remembers the tags of what its object touched.
class TouchRecorder final : public engine::Behaviour {
public:
    void OnCollisionEnter(const physics::Collision& c) override {
        collisions.push_back(c.gameObject()->tag());
    }
    bool Touched(const std::string& tag) const {
        return std::find(collisions.begin(), collisions.end(), tag) != collisions.end();
    }
    std::vector<std::string> collisions;
};

template <typename T>
int CountOf() {
    return static_cast<int>(engine::FindObjectsOfType<T>(true).size());
}

float GroundBelow(Vector3 p) {
    auto* terrain = physics::Terrain::activeTerrain();
    return terrain ? terrain->SampleHeight(p) + terrain->GetPosition().y : 0.0f;
}

class PlayerRigTrackTest : public fw::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTrackScenes(app->sceneManager().registry());
        RegisterPlayerRig();
    }
    void TearDown() override {
        TrackSceneBuilder::ClearDecorators();
        EngineTest::TearDown();
    }
    void Load(const std::string& name) {
        ASSERT_TRUE(app->sceneManager().LoadScene(name));
        Frames(3);
        engine::Scene* scene = app->sceneManager().GetSceneByName(name);
        ASSERT_TRUE(scene && scene->isLoaded());
        // What the track load's completion does to the rig, without the game's services.
        auto* restore = engine::FindObjectOfType<PlayerSystem>();
        ASSERT_NE(restore, nullptr);
        restore->Restore();
        Frames(2);
        sphere = engine::FindObjectOfType<SphereController>();
        ASSERT_NE(sphere, nullptr);
        body = sphere->GetComponent<physics::Rigidbody>();
        ASSERT_NE(body, nullptr);
    }
    SphereController* sphere = nullptr;
    physics::Rigidbody* body = nullptr;
};

// Every kind of track holds one rig on its start marker, which rides the way the track is set:
// it waits still for the start under the camera's orbit, then rolls off held to the track's speed
// cap with the rear marker trailing it, the chase camera behind it and the speed lines on; a tree
// hit below the track's danger speed is survived and one at it is not; a finger steers it; only
// the tracks that end in a finish zone end there; the wintry ones have falling snow.
TEST_F(PlayerRigTrackTest, EveryKindOfTrackHoldsOneRigOnItsStartMarker) {
    struct Case {
        const char* track;
        PlayerFinishType finish;
        bool snowing;  // the wintry palettes get falling snow
    };
    for (const Case& c : {Case{"Track_01", PlayerFinishType::FinishZone, false},
                          Case{"Track_Bonus", PlayerFinishType::FinishZone, true},
                          Case{"Track_Test", PlayerFinishType::FinishZone, false}}) {
        SCOPED_TRACE(c.track);
        // Stand-ins for the game's services, there before the track wakes and kept across loads.
        GameObject* services = GameObject::Create("Services");
        app->sceneManager().DontDestroyOnLoad(services);
        auto* scenes = services->AddComponent<fw::testing::FakeSceneManager>();
        auto* play = services->AddComponent<fw::testing::FakePlayController>();
        Load(c.track);
        scenes->RaiseLoadComplete();
        EXPECT_EQ(CountOf<PlayerSystem>(), 1);
        EXPECT_EQ(CountOf<SphereController>(), 1);
        EXPECT_EQ(CountOf<Player>(), 1);
        // One of each recovery piece, so that no crash or stand is handled twice.
        EXPECT_EQ(CountOf<ResurectionSystem>(), 1);
        EXPECT_EQ(CountOf<PlayerStuckSystem>(), 1);
        EXPECT_EQ(CountOf<DiePlayerPool>(), 1);

        GameObject* root = engine::FindObjectOfType<PlayerSystem>()->gameObject();
        GameObject* marker = GameObject::FindWithTag(TrackTags::kPlayerStartPosition);
        ASSERT_NE(marker, nullptr);
        EXPECT_THAT(root->transform()->position(),
                    fw::testing::IsNear(marker->transform()->position(), 1e-3f));
        EXPECT_GT(glm::dot(root->transform()->forward(), marker->transform()->forward()), 0.999f);

        // Before the start: the sphere holds still, the camera circles the rider, no speed lines.
        auto* player = engine::FindObjectOfType<Player>();
        GameObject* camera = GameObject::FindWithTag(TrackTags::kMainCamera);
        ASSERT_NE(camera, nullptr);
        auto* warp = camera->GetComponent<WarpEffect>();
        ASSERT_TRUE(warp && warp->WarpDefault);
        const Vector3 waiting = sphere->Position();
        Frames(30);
        fw::testing::ExpectNear(sphere->Position(), waiting, 1e-4f, "the sphere before the start");
        EXPECT_NEAR(Vec3::Distance(camera->transform()->position(), player->Center()), 2.6f, 0.05f);
        EXPECT_FALSE(warp->WarpDefault->activeSelf()) << "no speed lines at a standstill";

        // The start, flung far beyond the cap.
        play->RaiseStartPlaying(LevelArgs(1, 0, false, c.track));
        ASSERT_TRUE(sphere->IsActive());
        const Vector3 cameraAtStart = camera->transform()->position();
        const TrackTuning& tuning = engine::FindObjectOfType<TrackSettings>()->Tuning();
        sphere->SetVelocity(sphere->Forward() * 100.0f);
        Frames(1);
        // The cap is applied before the step, whose pull and drive may add a little.
        EXPECT_LE(Vec3::Magnitude(sphere->Velocity()),
                  tuning.velocityLimit * sphere->SpeedBoost() + 0.4f);
        Frames(30);
        auto* rear = engine::FindObjectOfType<RearSphere>();
        ASSERT_NE(rear, nullptr);
        const Vector3 behind = rear->Position() - sphere->Position();
        EXPECT_LT(glm::dot(behind, sphere->Velocity()), 0.0f) << "the rear marker trails";
        EXPECT_GT(Vec3::Magnitude(behind), 1.9f);
        EXPECT_LT(Vec3::Magnitude(behind), 5.0f);
        EXPECT_GT(Vec3::Distance(camera->transform()->position(), cameraAtStart), 5.0f)
            << "the camera chases the ride";
        EXPECT_LT(Vec3::Distance(camera->transform()->position(), sphere->Position()), 8.0f);
        EXPECT_TRUE(warp->WarpDefault->activeSelf()) << "speed lines at speed";
        // A finger dragged sideways steers the ride.
        face->PointerDown({200, 300});
        Frames(1);
        face->PointerMove({260, 300});
        Frames(2);
        EXPECT_GT(sphere->RotationAngle(), 0.0f) << "a drag to the right steers right";
        face->PointerUp({260, 300});
        Frames(1);

        // A tree hit just below the track's danger speed is survived, one at it is not.
        int dangers = 0;
        engine::ScopedConnection counted =
            sphere->ContactWithDanger().Add([&dangers](void*) { ++dangers; });
        GameObject* trunk = GameObject::Create("Trunk");
        trunk->SetTag(TrackTags::kTree);
        trunk->transform()->SetPosition({0, 1000, 0});
        auto* bark = trunk->AddComponent<physics::BoxCollider>();
        for (const float speed :
             {tuning.velocityDangerMagnitude - 0.05f, tuning.velocityDangerMagnitude}) {
            sphere->SetVelocity(Vector3(0.0f));
            sphere->OnCollisionEnter(
                physics::Collision(nullptr, bark, {}, Vector3(0, 0, speed), Vector3(0.0f)));
        }
        EXPECT_EQ(dangers, 1);

        // A finish zone ends the ride only where the track ends in one.
        GameObject* zone = GameObject::Create("Zone");
        zone->SetTag(TrackTags::kFinishZone);
        zone->transform()->SetPosition({0, 2000, 0});
        auto* gate = zone->AddComponent<physics::BoxCollider>();
        gate->SetIsTrigger(true);
        sphere->OnTriggerEnter(*gate);
        EXPECT_EQ(sphere->IsFinished(), c.finish == PlayerFinishType::FinishZone);

        EXPECT_EQ(CountOf<SnowFXFollower>(), c.snowing ? 1 : 0);
        // The next track in a fresh engine, so that nothing of this one is found by the next.
        TearDown();
        SetUp();
    }
}

// The rider starts on the default bicycle and changes to every type, showing only the one it
// rides. Crashed on the track, its thrown body and its falling bicycle come down onto the
// terrain and never sink into it: the wrecks meet the ground the carried rig passes through.
TEST_F(PlayerRigTrackTest, RiderRidesEveryTypeShowingOnlyItAndItsWreckLandsOnTheTerrain) {
    Load("Track_01");
    auto* player = engine::FindObjectOfType<Player>();
    GameObject* rider = player->gameObject();
    // What the camera draws of the rider belongs to the bicycle it rides alone.
    const auto drawnBelongTo = [rider](IBicycle& rig) {
        int drawn = 0;
        for (auto* r : rider->GetComponentsInChildren<render::MeshRenderer>(false)) {
            if (!r->enabled()) continue;
            EXPECT_TRUE(r->transform()->IsChildOf(rig.RootObject()->transform()))
                << r->gameObject()->name();
            ++drawn;
        }
        EXPECT_GT(drawn, 0);
    };
    ASSERT_NE(player->CurrentBicycle(), nullptr);
    EXPECT_EQ(player->CurrentBicycle()->BicycleType(), CycleId::Default);
    drawnBelongTo(*player->CurrentBicycle());
    for (CycleId id : AllCycleIds()) {
        SCOPED_TRACE(std::string(CycleIdName(id)));
        player->ChangeBicycle(id);
        IBicycle* rig = player->CurrentBicycle();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->BicycleType(), id);
        drawnBelongTo(*rig);
    }

    player->ChangeBicycle(CycleId::Default);
    IBicycle* rig = player->CurrentBicycle();
    sphere->ContactWithDanger().Invoke(sphere);
    ASSERT_TRUE(rig->CharacterRagdollRigs()->activeInHierarchy());
    ASSERT_TRUE(rig->PlayerDieBike()->activeInHierarchy());
    std::vector<physics::Rigidbody*> wrecks =
        rig->CharacterRagdollRigs()->GetComponentsInChildren<physics::Rigidbody>();
    wrecks.push_back(rig->PlayerDieBike()->GetComponent<physics::Rigidbody>());
    ASSERT_NE(wrecks.back(), nullptr);
    const auto clearance = [](physics::Rigidbody& b) {
        const Vector3 p = b.transform()->position();
        return p.y - GroundBelow(p);
    };
    float lowest = 1e9f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        for (auto* b : wrecks) lowest = std::min(lowest, clearance(*b));
    }
    EXPECT_GT(lowest, -0.15f) << "a wreck sank into the terrain";
    for (auto* b : wrecks) EXPECT_LT(clearance(*b), 1.0f) << b->gameObject()->name();
}

TEST_F(PlayerRigTrackTest, LayerMatrixLetsTheInvulnerableSpherePassTreesAndDangersOnly) {
    Load("Track_01");
    struct Pair {
        int a, b;
        bool collide;
    };
    using namespace RideLayers;
    const Pair pairs[] = {
        {kPlayerSphere, TrackLayers::kTerrain, true},
        {kPlayerSphere, TrackLayers::kRamp, true},
        {kPlayerSphere, TrackLayers::kTree, true},
        {kPlayerSphere, TrackLayers::kDanger, true},
        {kPlayerSphere, TrackLayers::kTrigger, true},
        {kPlayerSphere, TrackLayers::kCoin, true},
        {kPlayerSphere, TrackLayers::kFinishPlate, true},
        {kInvulSphere, TrackLayers::kTerrain, true},
        {kInvulSphere, TrackLayers::kRamp, true},
        {kInvulSphere, TrackLayers::kTrigger, true},
        {kInvulSphere, TrackLayers::kCoin, true},
        {kInvulSphere, TrackLayers::kFinishPlate, true},
        {kInvulSphere, TrackLayers::kTree, false},
        {kInvulSphere, TrackLayers::kDanger, false},
        {kRig, kPlayerSphere, false},
        {kRig, kInvulSphere, false},
        {kRig, TrackLayers::kTerrain, false},
        {kRig, TrackLayers::kTree, true},
        {kRig, TrackLayers::kDanger, true},
        {kWreck, TrackLayers::kTerrain, true},
        {kWreck, TrackLayers::kTree, true},
        {kWreck, kWreck, true},
        {kWreck, kPlayerSphere, false},
        {kWreck, kRig, false},
        {kClaimedPlate, TrackLayers::kTerrain, true},
        {kClaimedPlate, kPlayerSphere, false},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(!physics::Physics::GetIgnoreLayerCollision(p.a, p.b), p.collide)
            << p.a << " with " << p.b;

    // The real sphere rolled down the fall line at a real tree: it rolls on the terrain on both
    // layers, hits the trunk on 15 and passes it on 18.
    const std::vector<GameObject*> trees = GameObject::FindGameObjectsWithTag(TrackTags::kTree);
    GameObject* tree = nullptr;
    for (GameObject* t : trees) {
        const Vector3 p = t->transform()->position();
        // The run-up (8 m uphill of the trunk) and the ground beyond must be free of other trunks.
        bool clear = true;
        for (GameObject* other : trees) {
            const Vector3 o = other->transform()->position();
            if (other != t && std::fabs(o.x - p.x) < 3.0f && o.z > p.z - 10.0f && o.z < p.z + 6.0f)
                clear = false;
        }
        if (clear) {
            tree = t;
            break;
        }
    }
    ASSERT_NE(tree, nullptr);
    auto* recorder = sphere->gameObject()->AddComponent<TouchRecorder>();
    for (int layer : {kPlayerSphere, kInvulSphere}) {
        SCOPED_TRACE(layer);
        recorder->collisions.clear();
        sphere->gameObject()->SetLayer(layer);
        const Vector3 foot = tree->transform()->position();
        Vector3 from = foot - Vector3(0.0f, 0.0f, 8.0f);
        from.y = GroundBelow(from) + PlayerSphereBody::kRadius + 0.05f;
        sphere->UpdateActiveStatus(true);
        body->SetPosition(from);
        body->SetVelocity({0.0f, 0.0f, 8.0f});
        Frames(100);
        EXPECT_TRUE(recorder->Touched(TrackTags::kTerrain));
        EXPECT_EQ(recorder->Touched(TrackTags::kTree), layer == kPlayerSphere);
        if (layer == kInvulSphere) {
            EXPECT_GT(sphere->Position().z, foot.z + 1.0f) << "rolled on past the trunk";
        }
        sphere->UpdateActiveStatus(false);
    }
}

TEST_F(PlayerRigTrackTest, SphereRestsOnTheTerrainWithTheFrontWheelOnIt) {
    Load("Track_01");
    const float r = PlayerSphereBody::kRadius;
    // Waiting for the start: kinematic, just clear of the ground.
    const float gap = sphere->Position().y - r - GroundBelow(sphere->Position());
    EXPECT_GE(gap, 0.0f);
    EXPECT_LT(gap, 0.05f);

    // The current bicycle's front wheel touches the ground where the sphere does.
    GameObject* rider = engine::FindObjectOfType<Player>()->gameObject();
    engine::Transform* wheel =
        rider->transform()->children()[0]->Find("AliveParts/Handlebar/FrontWheel");
    ASSERT_NE(wheel, nullptr);
    const Vector3 hub = wheel->position();
    const float wheelRadius = LookFor(CycleId::Default).frontRadius;
    EXPECT_LT(Vec3::Distance(Vector3(hub.x, 0, hub.z),
                             Vector3(sphere->Position().x, 0, sphere->Position().z)),
              0.1f);
    EXPECT_NEAR(hub.y - wheelRadius, GroundBelow(sphere->Position()), 0.06f);

    // Let go without pedalling: it settles onto the slope and rolls on it, never sinking into it
    // nor bouncing off.
    sphere->UpdateActiveStatus(true);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float clearance = sphere->Position().y - r - GroundBelow(sphere->Position());
        if (i >= 10) {
            lowest = std::min(lowest, clearance);
            highest = std::max(highest, clearance);
        }
    }
    EXPECT_GT(lowest, -0.05f);
    EXPECT_LT(highest, 0.08f);
    EXPECT_TRUE(sphere->IsGrounded());
    EXPECT_GT(Vec3::Magnitude(sphere->Velocity()), 0.5f) << "rolls downhill on its own";
}

}  // namespace
}  // namespace fw::content
