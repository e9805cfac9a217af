// The bicycle rigs: every type builds, has a bicycle's size, stands on its wheels, looks unlike
// every other type, comes with its rider, hidden ragdoll and hidden falling bicycle, and rides,
// flashes and crashes with its own parts as the player's rig while a shown one stays still; and
// the effects and single parts do what they are for.
#include "content/rig/bicycle_builder.h"
#include "content/rig/rider_builder.h"
#include "content/rig/rig_prefabs.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefab.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"
#include "ride/bicycle/bicycle.h"
#include "testkit/ride_fixture.h"
#include "testkit/rider_rigs.h"
#include "testkit/vector_matchers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace fw::content {
namespace {

using engine::GameObject;
using engine::Transform;

class RigTest : public fw::testing::RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        RegisterRigPrefabs();
    }
    void TearDown() override {
        engine::Prefabs::Clear();
        RideTest::TearDown();
    }
};

// World bounds of the shown meshes below root (inactive parts left out).
// The rig's own parts: the shadow on the ground under it is left out.
render::Aabb ShownBounds(GameObject& root, const std::string& skip = "") {
    render::Aabb box{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (auto* f : root.GetComponentsInChildren<render::MeshFilter>()) {
        if (!skip.empty() && f->gameObject()->name() == skip) continue;
        if (f->gameObject()->name() == "BlobShadow") continue;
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

// What a rig draws now: its renderers that are switched on, on shown objects.
// What is drawn of the rig itself (its shadow on the ground does not flash).
std::vector<render::MeshRenderer*> Drawn(GameObject& root) {
    std::vector<render::MeshRenderer*> out;
    for (auto* r : root.GetComponentsInChildren<render::MeshRenderer>(true))
        if (r->enabled() && r->gameObject()->activeInHierarchy() &&
            r->gameObject()->name() != "BlobShadow")
            out.push_back(r);
    return out;
}

// The flash look: bright, whitish, one colour over the whole part.
bool Whitened(const render::MeshRenderer& r) {
    const engine::Color c = r.sharedMaterial()->color;
    return std::min({c.r, c.g, c.b}) > 0.85f && !r.sharedMaterial()->vertexColors;
}

// The local pose of every part below root, in hierarchy order.
std::vector<std::pair<engine::Vector3, engine::Quaternion>> Pose(GameObject& root) {
    std::vector<std::pair<engine::Vector3, engine::Quaternion>> out;
    root.VisitHierarchy(true, [&](GameObject& go) {
        out.emplace_back(go.transform()->localPosition(), go.transform()->localRotation());
        return true;
    });
    return out;
}

// How far the up axis of t leans to the right of frame's up, in degrees.
float BankToRight(const Transform& t, const Transform& frame) {
    const engine::Vector3 u = t.up();
    return glm::degrees(std::atan2(glm::dot(u, frame.right()), glm::dot(u, frame.up())));
}

// Every type, built as the player's rig below a rider and ridden, steered, flashed, crashed into
// a tree and restored, does what the ride asks of it with its own parts; the same type built as
// a shown bicycle beside it takes no part in any of it.
TEST_F(RigTest, EveryTypeRidesAndCrashesAsThePlayersRigAndStandsStillWhenShown) {
    using fw::testing::Difference;
    fw::testing::LogCapture log;
    for (CycleId id : AllCycleIds()) {
        SCOPED_TRACE(std::string(CycleIdName(id)));
        fw::testing::RiderWithRigs rider = fw::testing::BuildRiderWithRigs({id});
        rider.system->Restore();
        fw::Bicycle* bike = rider.rigs.front();
        Transform* t = bike->transform();
        GameObject* shown = engine::Prefabs::Instantiate(BicyclePrefabName(id));
        shown->transform()->SetPosition({30, 0, 0});
        const auto shownPose = Pose(*shown);

        // At 10 m/s each wheel rolls at the speed for its own size, and the crank turns.
        Transform* front = t->Find("AliveParts/Handlebar/FrontWheel");
        Transform* rear = t->Find("AliveParts/RearWheel");
        Transform* crank = t->Find("AliveParts/Crank");
        ASSERT_TRUE(front && rear && crank);
        rider.sphere->velocity = {0, 0, 10};
        Frames(1);
        const engine::Quaternion f0 = front->localRotation(), r0 = rear->localRotation();
        const engine::Quaternion c0 = crank->localRotation();
        Frames(1);
        const auto degreesPerSecond = [](float radius) {
            return 360.0f * 10.0f / (2.0f * engine::Mathf::PI * radius);
        };
        EXPECT_NEAR(Difference(f0, front->localRotation()) / kStep,
                    degreesPerSecond(LookFor(id).frontRadius), 1.0f);
        EXPECT_NEAR(Difference(r0, rear->localRotation()) / kStep,
                    degreesPerSecond(LookFor(id).rearRadius), 1.0f);
        EXPECT_GT(Difference(c0, crank->localRotation()), 1.0f);

        // Full steering turns the bars on the rig and leans the rig and the rider into the turn.
        Transform* rides = rider.player->transform();
        rider.sphere->RaiseSteering(1.0f);
        Frames(3);
        const engine::Quaternion bars =
            engine::Quat::Inverse(t->rotation()) * t->Find("AliveParts/Handlebar")->rotation();
        EXPECT_NEAR(Difference(engine::Quat::identity, bars), 12.0f, 0.05f);
        EXPECT_NEAR(BankToRight(*t, *rides), 24.0f, 0.05f);
        EXPECT_NEAR(BankToRight(*t->Find("RiderAlive"), *rides), 24.0f, 0.05f);
        rider.sphere->RaiseSteering(0.0f);
        rider.sphere->velocity = {0, 0, 0};
        Frames(3);

        // Flashing whitens everything drawn, the bicycle and the live rider, and shows nothing
        // more (the leader's crown stays hidden); afterwards every part has its own look again.
        const std::vector<render::MeshRenderer*> drawn = Drawn(*t->gameObject());
        ASSERT_FALSE(drawn.empty());
        std::vector<std::shared_ptr<render::Material>> looks;
        for (auto* r : drawn) {
            EXPECT_FALSE(Whitened(*r)) << r->gameObject()->name();
            looks.push_back(r->sharedMaterial());
        }
        bike->StartFlashAnimation(1.0f);
        EXPECT_EQ(Drawn(*t->gameObject()), drawn);
        for (auto* r : drawn) EXPECT_TRUE(Whitened(*r)) << r->gameObject()->name();
        Seconds(2.0f);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i]->sharedMaterial(), looks[i]) << drawn[i]->gameObject()->name();

        // A tree in front of the front wheel crashes the ride at a standstill: the live rider
        // gives way to the ragdoll, thrown up and forward, the falling bicycle drops, and nothing
        // of the carried bicycle is drawn any more.
        int deaths = 0;
        engine::ScopedConnection died =
            rider.player->Die().Add([&deaths](void*, const PlayerDieArgs&) { ++deaths; });
        GameObject* tree = Make("Tree");
        tree->SetTag("Tree");
        tree->transform()->SetPosition(front->position() + engine::Vector3(0, 0, 0.2f));
        tree->AddComponent<physics::BoxCollider>()->SetSize({0.2f, 0.6f, 0.2f});
        GameObject* falling = t->Find("FallingBicycle")->gameObject();
        const float fallingStart = falling->transform()->position().y;
        for (int i = 0; i < 3 && deaths == 0; ++i) Frames(1);
        ASSERT_EQ(deaths, 1);
        engine::Object::Destroy(tree);
        GameObject* ragdoll = t->Find("RiderRagdoll")->gameObject();
        EXPECT_FALSE(t->Find("RiderAlive")->gameObject()->activeInHierarchy());
        EXPECT_TRUE(ragdoll->activeInHierarchy());
        EXPECT_TRUE(falling->activeInHierarchy());
        for (auto* r : Drawn(*t->gameObject()))
            EXPECT_FALSE(r->transform()->IsChildOf(t->Find("AliveParts")))
                << r->gameObject()->name();
        Frames(1);
        physics::Rigidbody* torso =
            ragdoll->transform()->Find("Torso")->gameObject()->GetComponent<physics::Rigidbody>();
        ASSERT_NE(torso, nullptr);
        const engine::Vector3 thrown = engine::Quat::Inverse(torso->rotation()) * torso->velocity();
        EXPECT_GT(thrown.y, 8.0f);
        EXPECT_GT(thrown.z, 8.0f);
        Frames(10);
        EXPECT_LT(falling->transform()->position().y, fallingStart - 0.1f);

        // A restore puts the rider back on the whole bicycle (the rig's poses and the crash
        // parts are the player system's to put back).
        rider.system->Restore();
        EXPECT_TRUE(t->Find("RiderAlive")->gameObject()->activeInHierarchy());
        const std::vector<render::MeshRenderer*> again = Drawn(*t->gameObject());
        for (auto* r : drawn)
            EXPECT_NE(std::find(again.begin(), again.end(), r), again.end())
                << r->gameObject()->name();

        // The shown bicycle never moved, and its ragdoll, shown, hangs where it is.
        const auto shownNow = Pose(*shown);
        ASSERT_EQ(shownNow.size(), shownPose.size());
        for (std::size_t i = 0; i < shownNow.size(); ++i) {
            EXPECT_THAT(shownNow[i].first, fw::testing::IsNear(shownPose[i].first, 1e-5f)) << i;
            EXPECT_THAT(shownNow[i].second, fw::testing::IsNear(shownPose[i].second)) << i;
        }
        Transform* shownTorso = shown->transform()->Find("RiderRagdoll/Torso");
        ASSERT_NE(shownTorso, nullptr);
        shown->transform()->Find("RiderRagdoll")->gameObject()->SetActive(true);
        const engine::Vector3 hangs = shownTorso->position();
        Frames(10);
        EXPECT_THAT(shownTorso->position(), fw::testing::IsNear(hangs));

        engine::Object::Destroy(rider.root);
        engine::Object::Destroy(shown);
        Frames(1);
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

// The effects run as they are meant to (snow and speed lines on their own, confetti only when
// played), the rider alone draws a body and the falling bicycle falls.
TEST_F(RigTest, EffectsAndSingleParts) {
    GameObject* snow = engine::Prefabs::Instantiate(kSnowPrefab);
    GameObject* lines = engine::Prefabs::Instantiate(kSpeedLinesPrefab);
    ASSERT_TRUE(snow && lines);
    GameObject* rider = engine::Prefabs::Instantiate(kRiderPrefab);
    ASSERT_NE(rider, nullptr);
    const std::vector<render::MeshRenderer*> body = Drawn(*rider);
    ASSERT_FALSE(body.empty());
    for (auto* r : body) {
        auto* filter = r->gameObject()->GetComponent<render::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        EXPECT_FALSE(filter->mesh()->Empty());
    }
    GameObject* falling = engine::Prefabs::Instantiate(kFallingBicyclePrefab);
    ASSERT_NE(falling, nullptr);
    falling->transform()->SetPosition({0, 10, 0});
    Frames(20);
    for (GameObject* effect : {snow, lines}) {
        auto* particles = effect->GetComponentInChildren<render::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << effect->name();
        EXPECT_GT(particles->particleCount(), 0) << effect->name();
    }
    // 0.4 s of free fall is 0.78 m.
    EXPECT_LT(falling->transform()->position().y, 10.0f - 0.5f);
    // Confetti bursts when played, and only then, upwards.
    GameObject* confetti = engine::Prefabs::Instantiate(kConfettiPrefab);
    auto* ps = confetti->GetComponent<render::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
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
