// The player's rig in the track scenes: one rig per track on its start marker with the ride
// sphere, the rear sphere, the rider and a bicycle per type; the camera, effects and recovery
// pieces hooked onto the track; the ride's collision layers; the sphere resting on the terrain
// with the front wheel on it. A held finger riding Track_01 with the whole game around it is
// checked with the program (tests/app/ride_track01_test.cpp).
#include "content/player_rig/player_rig.h"
#include "content/player_rig/ride_layers.h"
#include "content/rig/bicycle_builder.h"
#include "content/track/track_scene_builder.h"
#include "content/track/track_settings.h"
#include "content/track/track_tags.h"
#include "contracts/ride/i_bicycle.h"
#include "platform/game_object.h"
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

// Whether the object or one of its ancestors has the name.
bool UnderNamed(GameObject& go, const std::string& name) {
    for (engine::Transform* t = go.transform(); t; t = t->parent())
        if (t->gameObject()->name() == name) return true;
    return false;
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

TEST_F(PlayerRigTrackTest, EveryKindOfTrackHoldsOneRigOnItsStartMarker) {
    struct Case {
        const char* track;
        PlayerFinishType finish;
        bool snowing;  // the wintry palettes get falling snow
    };
    for (const Case& c : {Case{"Track_01", PlayerFinishType::FinishZone, false},
                          Case{"Track_Bonus", PlayerFinishType::BonusRuler, true},
                          Case{"Track_Test", PlayerFinishType::FinishZone, false}}) {
        SCOPED_TRACE(c.track);
        Load(c.track);
        EXPECT_EQ(CountOf<PlayerSystem>(), 1);
        EXPECT_EQ(CountOf<SphereController>(), 1);
        EXPECT_EQ(CountOf<RearSphere>(), 1);
        EXPECT_EQ(CountOf<Player>(), 1);
        EXPECT_EQ(CountOf<InputHandlerSystem>(), 1);
        EXPECT_EQ(CountOf<InputHandlerMobile>(), 1);
        EXPECT_EQ(CountOf<ResurectionSystem>(), 1);
        EXPECT_EQ(CountOf<PlayerStuckSystem>(), 1);
        EXPECT_EQ(CountOf<DiePlayerPool>(), 1);

        GameObject* root = engine::FindObjectOfType<PlayerSystem>()->gameObject();
        GameObject* marker = GameObject::FindWithTag(TrackTags::kPlayerStartPosition);
        ASSERT_NE(marker, nullptr);
        EXPECT_THAT(root->transform()->position(),
                    fw::testing::IsNear(marker->transform()->position(), 1e-3f));
        EXPECT_GT(glm::dot(root->transform()->forward(), marker->transform()->forward()), 0.999f);

        // The sphere, the rear sphere and the rider hang directly below the root.
        GameObject* ball = sphere->gameObject();
        EXPECT_EQ(ball->transform()->parent(), root->transform());
        EXPECT_TRUE(ball->CompareTag("Player"));
        EXPECT_EQ(ball->layer(), RideLayers::kPlayerSphere);
        auto* collider = ball->GetComponent<physics::SphereCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
        EXPECT_EQ(collider->material().bounciness, 0.0f);
        EXPECT_TRUE(body->isKinematic()) << "the sphere waits for the start of play";

        auto* rear = engine::FindObjectOfType<RearSphere>();
        EXPECT_EQ(rear->transform()->parent(), root->transform());
        EXPECT_EQ(rear->FollowDistance, 2.0f);
        EXPECT_EQ(rear->TargetSphereController.Get(), static_cast<ITrackSphere*>(sphere));
        EXPECT_TRUE(rear->gameObject()->GetComponentsInChildren<physics::Collider>(true).empty());
        EXPECT_NEAR(Vec3::Distance(rear->Position(), sphere->Position()), 2.0f, 1e-3f);
        EXPECT_LT(glm::dot(sphere->Forward(), marker->transform()->forward()) - 1.0f, 0.02f);

        auto* player = engine::FindObjectOfType<Player>();
        EXPECT_EQ(player->transform()->parent(), root->transform());

        // The track's own values reach the sphere.
        const TrackTuning& tuning = engine::FindObjectOfType<TrackSettings>()->Tuning();
        EXPECT_EQ(sphere->VelocityLimit, tuning.velocityLimit);
        EXPECT_EQ(sphere->VelocityDangerMagnitude, tuning.velocityDangerMagnitude);
        EXPECT_EQ(sphere->FinishType, c.finish);

        // The track's camera chases this rig and shows its speed lines.
        GameObject* camera = GameObject::FindWithTag(TrackTags::kMainCamera);
        ASSERT_NE(camera, nullptr);
        auto* follower = camera->GetComponent<CameraSimplyFollower>();
        ASSERT_NE(follower, nullptr);
        EXPECT_EQ(follower->FrontWheelSphereTransform.Get(), ball->transform());
        EXPECT_EQ(follower->RearWheelSphereTransform.Get(), rear->transform());
        EXPECT_EQ(follower->player.Get(), static_cast<IPlayer*>(player));
        auto* warp = camera->GetComponent<WarpEffect>();
        ASSERT_NE(warp, nullptr);
        ASSERT_NE(warp->WarpDefault.Get(), nullptr);
        EXPECT_FALSE(warp->WarpDefault->activeSelf()) << "no speed lines at a standstill";
        EXPECT_NE(warp->WarpStage3.Get(), nullptr);
        EXPECT_EQ(CountOf<SnowFXFollower>(), c.snowing ? 1 : 0);
    }
}

TEST_F(PlayerRigTrackTest, RiderCarriesOneBicyclePerTypeAndShowsOnlyTheCurrentOne) {
    Load("Track_01");
    GameObject* rider = engine::FindObjectOfType<Player>()->gameObject();
    const auto& children = rider->transform()->children();
    ASSERT_EQ(static_cast<int>(children.size()), kCycleIdCount);
    for (CycleId id : AllCycleIds()) {
        GameObject* bicycle = children[static_cast<std::size_t>(id)]->gameObject();
        SCOPED_TRACE(bicycle->name());
        EXPECT_EQ(bicycle->name(), CycleIdName(id));
        EXPECT_EQ(bicycle->activeSelf(), id == CycleId::Default);
        // Carried parts on the rig's layer; what falls after a crash on the wrecks' layer.
        bicycle->VisitHierarchy(true, [&](GameObject& go) {
            const bool falls = UnderNamed(go, "RiderRagdoll") || UnderNamed(go, "FallingBicycle");
            EXPECT_EQ(go.layer(), falls ? RideLayers::kWreck : RideLayers::kRig) << go.name();
            return true;
        });
    }
    // The rider knows every rig, in type order, and starts on the default one.
    auto* player = engine::FindObjectOfType<Player>();
    ASSERT_EQ(static_cast<int>(player->bicycles.size()), kCycleIdCount);
    for (CycleId id : AllCycleIds()) {
        IBicycle* rig = player->bicycles[static_cast<std::size_t>(id)].Get();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->BicycleType(), id);
        EXPECT_EQ(rig->RootObject(), children[static_cast<std::size_t>(id)]->gameObject());
    }
    ASSERT_NE(player->CurrentBicycle(), nullptr);
    EXPECT_EQ(player->CurrentBicycle()->BicycleType(), CycleId::Default);
    // What the camera draws of the rider belongs to the current bicycle alone.
    int shown = 0;
    for (auto* r : rider->GetComponentsInChildren<render::MeshRenderer>(false)) {
        EXPECT_TRUE(r->transform()->IsChildOf(children[0])) << r->gameObject()->name();
        ++shown;
    }
    EXPECT_GT(shown, 0);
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
