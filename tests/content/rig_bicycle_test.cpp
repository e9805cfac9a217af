// The bicycle rigs: every type builds, has a bicycle's size, stands on its wheels, looks unlike
// every other type, and comes with its rider, hidden ragdoll and hidden falling bicycle.
#include "content/rig/bicycle_builder.h"
#include "content/rig/rider_builder.h"
#include "content/rig/rig_prefabs.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefab.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "ride/bicycle/bicycle.h"
#include "ride/bicycle/bicycle_flash_element.h"
#include "ride/bicycle/front_wheel.h"
#include "ride/bicycle/pedal_rotator.h"
#include "ride/bicycle/player_character_rotator.h"
#include "testkit/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

namespace fw::content {
namespace {

using engine::GameObject;
using engine::Transform;

class RigTest : public fw::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRigPrefabs();
    }
    void TearDown() override {
        engine::Prefabs::Clear();
        EngineTest::TearDown();
    }
};

// World bounds of the shown meshes below root (inactive parts left out).
render::Aabb ShownBounds(GameObject& root, const std::string& skip = "") {
    render::Aabb box{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (auto* f : root.GetComponentsInChildren<render::MeshFilter>()) {
        if (!skip.empty() && f->gameObject()->name() == skip) continue;
        render::Aabb b = f->mesh()->Bounds().Transformed(f->transform()->localToWorldMatrix());
        box.Encapsulate(b.min);
        box.Encapsulate(b.max);
    }
    return box;
}

// The lowest point of one part in world space.
float Lowest(GameObject& part) {
    auto* f = part.GetComponent<render::MeshFilter>();
    float low = 1e9f;
    glm::mat4 m = part.transform()->localToWorldMatrix();
    for (const glm::vec3& v : f->mesh()->Vertices())
        low = std::min(low, glm::vec3(m * glm::vec4(v, 1)).y);
    return low;
}

// A fingerprint of every shown mesh (vertices and colours) of the bicycle.
std::uint64_t Fingerprint(GameObject& root) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (auto* f : root.GetComponentsInChildren<render::MeshFilter>()) {
        glm::mat4 m = f->transform()->localToWorldMatrix();
        for (const glm::vec3& v : f->mesh()->Vertices()) {
            glm::vec3 w = glm::vec3(m * glm::vec4(v, 1));
            mix(std::round(w.x * 1000)), mix(std::round(w.y * 1000)), mix(std::round(w.z * 1000));
        }
        for (const auto& c : f->mesh()->Colors()) mix(c.r), mix(c.g), mix(c.b);
    }
    return h;
}

TEST_F(RigTest, EveryTypeIsABicycleSizedRigStandingOnItsWheels) {
    std::set<std::uint64_t> looks;
    for (CycleId id : AllCycleIds()) {
        SCOPED_TRACE(std::string(CycleIdName(id)));
        ASSERT_TRUE(engine::Prefabs::Exists(BicyclePrefabName(id)));
        GameObject* rig = engine::Prefabs::Instantiate(BicyclePrefabName(id));
        ASSERT_NE(rig, nullptr);
        for (const char* part :
             {"AliveParts/Frame", "AliveParts/Handlebar", "AliveParts/Handlebar/FrontWheel",
              "AliveParts/RearWheel", "AliveParts/Crank", "AliveParts/Crank/LeftPedal",
              "AliveParts/Crank/RightPedal", "Center", "RiderAlive"})
            EXPECT_NE(rig->transform()->Find(part), nullptr) << part;
        for (auto* f : rig->GetComponentsInChildren<render::MeshFilter>(true)) {
            ASSERT_NE(f->mesh(), nullptr);
            EXPECT_FALSE(f->mesh()->Empty()) << f->gameObject()->name();
            for (const glm::vec3& v : f->mesh()->Vertices())
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        }
        render::Aabb bike = ShownBounds(*rig, "RiderAlive");
        float length = bike.Size().z;
        EXPECT_GE(length, 1.6f);
        EXPECT_LE(length, 2.2f);
        EXPECT_LT(bike.Size().x, 0.9f);  // bars and pedals, not more
        EXPECT_GT(bike.Size().y, 0.7f);
        // Both wheels touch the ground and nothing goes under it.
        EXPECT_NEAR(
            Lowest(*rig->transform()->Find("AliveParts/Handlebar/FrontWheel")->gameObject()), 0.0f,
            0.02f);
        EXPECT_NEAR(Lowest(*rig->transform()->Find("AliveParts/RearWheel")->gameObject()), 0.0f,
                    0.02f);
        EXPECT_GT(ShownBounds(*rig).min.y, -0.02f);
        // The rider sits above the bicycle and within its length.
        render::Aabb all = ShownBounds(*rig);
        EXPECT_GT(all.max.y, 1.4f);
        EXPECT_LT(all.max.y, 2.3f);
        // The crash parts wait hidden.
        Transform* ragdoll = rig->transform()->Find("RiderRagdoll");
        Transform* falling = rig->transform()->Find("FallingBicycle");
        ASSERT_NE(ragdoll, nullptr);
        ASSERT_NE(falling, nullptr);
        EXPECT_FALSE(ragdoll->gameObject()->activeSelf());
        EXPECT_FALSE(falling->gameObject()->activeSelf());
        looks.insert(Fingerprint(*rig));
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(kCycleIdCount));
}

TEST_F(RigTest, EveryRigFindsItsPartsThroughItsMarkers) {
    fw::testing::LogCapture log;
    for (CycleId id : AllCycleIds()) {
        for (RigRole role : {RigRole::Player, RigRole::Display}) {
            const bool player = role == RigRole::Player;
            SCOPED_TRACE(std::string(CycleIdName(id)) + (player ? " player" : " display"));
            GameObject* rig =
                player ? Make("Rig") : engine::Prefabs::Instantiate(BicyclePrefabName(id));
            if (player) BuildBicycleRig(*rig, id);
            Transform* t = rig->transform();
            auto* bike = rig->GetComponent<fw::Bicycle>();
            ASSERT_NE(bike, nullptr);
            EXPECT_EQ(bike->BicycleType(), id);
            EXPECT_EQ(bike->isPlayerBicycle, player);
            EXPECT_FLOAT_EQ(bike->wheelFrontR, LookFor(id).frontRadius);
            EXPECT_FLOAT_EQ(bike->wheelRearR, LookFor(id).rearRadius);
            EXPECT_EQ(bike->steeringWheel.Get(), t->Find("AliveParts/Handlebar"));
            EXPECT_EQ(bike->wheelFront.Get(), t->Find("AliveParts/Handlebar/FrontWheel"));
            EXPECT_EQ(bike->wheelRear.Get(), t->Find("AliveParts/RearWheel"));

            Transform* ragdoll = t->Find("RiderRagdoll");
            EXPECT_EQ(bike->Character(), ragdoll);
            EXPECT_EQ(bike->CharacterRagdollRigs(), ragdoll->gameObject());
            EXPECT_EQ(bike->CharacterDeformationRoot(), ragdoll->Find("Pelvis"));
            ASSERT_NE(bike->CharacterSpineRigidBody(), nullptr);
            EXPECT_EQ(bike->CharacterSpineRigidBody()->gameObject()->name(), "Torso");
            EXPECT_EQ(bike->VehicleCenter(), t->Find("Center"));
            EXPECT_EQ(bike->PlayerDieBike(), t->Find("FallingBicycle")->gameObject());
            EXPECT_EQ(bike->CharacterAlive(), t->Find("RiderAlive")->gameObject());
            ASSERT_NE(bike->LeaderCrown(), nullptr);
            EXPECT_EQ(bike->LeaderCrown(), t->Find("RiderAlive/LeaderCrown")->gameObject());
            EXPECT_FALSE(bike->LeaderCrown()->activeSelf());

            // Hidden after a crash: the seven bicycle parts, nothing of the rider.
            EXPECT_EQ(bike->rendersForHidingAfterDie.size(), 7u);
            for (auto& r : bike->rendersForHidingAfterDie)
                EXPECT_TRUE(r->transform()->IsChildOf(t->Find("AliveParts")));
            ASSERT_EQ(bike->bicycleMeshColliders.size(), 1u);
            EXPECT_FALSE(bike->bicycleMeshColliders[0]->enabled());
            EXPECT_TRUE(bike->bicycleMeshColliders[0]->convex());
            // Bicycle parts and the live rider flash; the crown and the crash parts do not.
            EXPECT_EQ(bike->flashElements.size(), 8u);
            for (auto& f : bike->flashElements) {
                EXPECT_NE(f->MeshRenderer(), nullptr);
                EXPECT_FALSE(f->transform()->IsChildOf(ragdoll));
                EXPECT_NE(f->gameObject()->name(), "LeaderCrown");
                ASSERT_EQ(f->FlashMaterials.size(), 1u);
                const engine::Color c = f->FlashMaterials[0]->color;
                EXPECT_GT(std::min({c.r, c.g, c.b}), 0.85f);  // bright and whitish
                EXPECT_FALSE(f->FlashMaterials[0]->vertexColors);
                EXPECT_EQ(f->NormalMaterials.front(), f->MeshRenderer()->sharedMaterial());
            }

            // The front-wheel sensor and the trigger volume round bicycle and rider.
            Transform* sensor = t->Find("AliveParts/Handlebar/FrontWheelSensor");
            ASSERT_NE(sensor, nullptr);
            EXPECT_NE(sensor->gameObject()->GetComponent<fw::FrontWheel>(), nullptr);
            auto* sphere = sensor->gameObject()->GetComponent<physics::SphereCollider>();
            ASSERT_NE(sphere, nullptr);
            EXPECT_TRUE(sphere->isTrigger());
            EXPECT_LT(glm::length(sensor->position() - bike->wheelFront->position()), 1e-4f);
            auto* volume = rig->GetComponent<physics::BoxCollider>();
            ASSERT_NE(volume, nullptr);
            EXPECT_TRUE(volume->isTrigger());

            // Carried parts on the rig's layer, crash parts on the wrecks' layer.
            for (const char* part :
                 {"", "AliveParts/Frame", "AliveParts/Handlebar/FrontWheelSensor", "RiderAlive",
                  "Center"})
                EXPECT_EQ((*part ? t->Find(part) : t)->gameObject()->layer(), RideLayers::kRig)
                    << part;
            for (auto* body :
                 ragdoll->gameObject()->GetComponentsInChildren<physics::Rigidbody>(true)) {
                EXPECT_EQ(body->gameObject()->layer(), RideLayers::kWreck);
                // A player's ragdoll flies when shown; a shown bicycle's never does.
                EXPECT_EQ(body->isKinematic(), !player) << body->gameObject()->name();
            }
            EXPECT_EQ(t->Find("FallingBicycle")->gameObject()->layer(), RideLayers::kWreck);

            // Only a player rig turns its pedals and leans its rider with the ride.
            EXPECT_EQ(t->Find("AliveParts/Crank")->gameObject()->GetComponent<fw::PedalRotator>() !=
                          nullptr,
                      player);
            EXPECT_EQ(
                t->Find("RiderAlive")->gameObject()->GetComponent<fw::PlayerCharacterRotator>() !=
                    nullptr,
                player);
            engine::Object::DestroyImmediate(rig);
        }
    }
    // Built right, no rig complains about its set-up.
    for (const char* error :
         {fw::Bicycle::kNotKinematicError, fw::Bicycle::kNotSpeculativeError,
          fw::Bicycle::kDieBikeKinematicError, fw::Bicycle::kDieBikeGravityError})
        EXPECT_EQ(log.Count(error), 0) << error;
}

TEST_F(RigTest, TheLeaderCrownSitsOnTheHelmet) {
    for (CycleId id : {CycleId::Default, CycleId::BigWheel, CycleId::V2_BMX, CycleId::Moto}) {
        SCOPED_TRACE(std::string(CycleIdName(id)));
        GameObject* rig = Make("Rig");
        BuildBicycleRig(*rig, id);
        GameObject* rider = rig->transform()->Find("RiderAlive")->gameObject();
        GameObject* crown = rig->transform()->Find("RiderAlive/LeaderCrown")->gameObject();
        render::Aabb body = rider->GetComponent<render::MeshFilter>()->mesh()->Bounds().Transformed(
            rider->transform()->localToWorldMatrix());
        render::Aabb hat = crown->GetComponent<render::MeshFilter>()->mesh()->Bounds().Transformed(
            crown->transform()->localToWorldMatrix());
        // Just above the top of the helmet, small, and over the head.
        EXPECT_GT(hat.min.y, body.max.y - 0.03f);
        EXPECT_LT(hat.min.y, body.max.y + 0.08f);
        EXPECT_LT(hat.Size().x, 0.3f);
        RiderPose pose = PoseOn(BicycleMeshesFor(id).geometry);
        EXPECT_NEAR(hat.Center().x, pose.head.x, 0.05f);
        EXPECT_NEAR(hat.Center().z, pose.head.z, 0.1f);
        engine::Object::DestroyImmediate(rig);
    }
}

TEST(RigLooks, TheExtrasGoWhereTheyBelong) {
    EXPECT_TRUE(LookFor(CycleId::Electro).battery);
    EXPECT_TRUE(LookFor(CycleId::Electro).headlight);
    EXPECT_TRUE(LookFor(CycleId::Moto).engine);
    EXPECT_TRUE(LookFor(CycleId::Moto).headlight);
    EXPECT_FALSE(LookFor(CycleId::Default).engine);
    EXPECT_GT(LookFor(CycleId::BigWheel).frontRadius, 2 * LookFor(CycleId::BigWheel).rearRadius);
    EXPECT_LT(LookFor(CycleId::V2_BMX).frontRadius, LookFor(CycleId::Default).frontRadius);
    // Extras add to the mesh: the electric bicycle's frame is heavier than its plain shape.
    BicycleLook plain = LookFor(CycleId::Electro);
    plain.battery = plain.headlight = false;
    EXPECT_GT(BuildBicycleMeshes(LookFor(CycleId::Electro)).frame->VertexCount(),
              BuildBicycleMeshes(plain).frame->VertexCount());
    // An out-of-range type falls back to the default look.
    EXPECT_EQ(LookFor(CycleId(99)).style, LookFor(CycleId::Default).style);
    EXPECT_EQ(CycleIdName(CycleId(99)), "");
    EXPECT_EQ(CycleIdName(CycleId::Concept_Cycle_25), "Concept_Cycle_25");
    EXPECT_EQ(CycleIdName(CycleId::Noramal_cycle_13), "Noramal_cycle_13");
}

TEST(RiderPose, HandsFeetAndHipsReachTheBicycle) {
    for (CycleId id : AllCycleIds()) {
        SCOPED_TRACE(std::string(CycleIdName(id)));
        const BicycleGeometry& g = BicycleMeshesFor(id).geometry;
        RiderPose p = PoseOn(g);
        // Limbs keep their lengths within a few centimetres where the bicycle lets them.
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_NEAR(glm::length(p.knees[k] - p.hips[k]), 0.45f, 0.02f);
            EXPECT_NEAR(glm::length(p.elbows[k] - p.shoulders[k]), 0.29f, 0.02f);
            EXPECT_LT(glm::length(p.hands[k] - p.elbows[k]), 0.27f + 0.12f);
            EXPECT_LT(glm::length(p.feet[k] - p.knees[k]), 0.45f + 0.12f);
        }
        EXPECT_GT(p.hip.y, g.saddle.y);
        EXPECT_GT(p.head.y, p.shoulder.y);
    }
}

TEST_F(RigTest, EffectsAndSingleParts) {
    for (const char* name : {kConfettiPrefab, kSnowPrefab, kSpeedLinesPrefab}) {
        GameObject* go = engine::Prefabs::Instantiate(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_NE(go->GetComponent<render::ParticleSystem>(), nullptr) << name;
    }
    GameObject* rider = engine::Prefabs::Instantiate(kRiderPrefab);
    ASSERT_NE(rider, nullptr);
    EXPECT_NE(rider->GetComponentInChildren<render::MeshFilter>(), nullptr);
    GameObject* falling = engine::Prefabs::Instantiate(kFallingBicyclePrefab);
    ASSERT_NE(falling, nullptr);
    auto* body = falling->GetComponent<physics::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    // Confetti bursts when played, and only then, upwards.
    GameObject* confetti = engine::Prefabs::Instantiate(kConfettiPrefab);
    auto* ps = confetti->GetComponent<render::ParticleSystem>();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(10);
    EXPECT_GT(ps->particleCount(), 200);
    float rise = 0.0f, aside = 0.0f;
    for (const render::Particle& p : ps->particles()) {
        const engine::Vector3 from = ps->WorldPosition(p) - confetti->transform()->position();
        rise += from.y;
        aside += std::hypot(from.x, from.z);
    }
    rise /= static_cast<float>(ps->particleCount());
    aside /= static_cast<float>(ps->particleCount());
    EXPECT_GT(rise, 0.3f);
    EXPECT_GT(rise, aside) << "a burst upwards, not sideways";
}

}  // namespace
}  // namespace fw::content
