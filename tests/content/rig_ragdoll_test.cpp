// The crash body: kinematic until let go, then hanging together from the pelvis, holding
// together when dropped on a floor and when thrown by a crash of the player's rig, and moved and
// frozen as a whole by its ragdoll controller.
#include "content/rig/rider_builder.h"
#include "content/rig/rig_prefabs.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefab.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time.h"
#include "ride/bicycle/ragdoll_controller.h"
#include "testkit/engine_fixture.h"
#include "testkit/ride_fixture.h"
#include "testkit/rider_rigs.h"
#include "testkit/vector_matchers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace fw::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

class RagdollTest : public fw::testing::RideTest {
protected:
    GameObject* Floor() {
        GameObject* floor = Make("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<physics::BoxCollider>()->SetSize({40, 1, 40});
        return floor;
    }
    // Where each joint's two ends are in the world: on this body and on the connected one.
    static float JointGap(physics::Joint& j) {
        Vector3 a = j.transform()->TransformPoint(j.anchor());
        physics::Rigidbody* other = j.connectedBody();
        Vector3 b = other->transform()->TransformPoint(j.connectedAnchor());
        return glm::length(a - b);
    }
};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Built kinematic, no bone moves; let go, a pull on the pelvis takes every bone along and no
// joint opens: every bone hangs, through the others, from the pelvis.
TEST_F(RagdollTest, StaysPutWhileKinematicAndMovesAsOneOnceLetGo) {
    GameObject* root = Make("Ragdoll");
    BuildRiderRagdoll(*root, PoseOn(BicycleMeshesFor(CycleId::Default).geometry));
    const auto bodies = root->GetComponentsInChildren<physics::Rigidbody>(true);
    ASSERT_FALSE(bodies.empty());
    std::map<physics::Rigidbody*, Vector3> built;
    for (auto* b : bodies) built[b] = b->transform()->position();
    Frames(30);
    for (auto* b : bodies)
        EXPECT_THAT(b->transform()->position(), fw::testing::IsNear(built[b]))
            << b->gameObject()->name();

    NoGravity();
    const auto joints = root->GetComponentsInChildren<physics::Joint>(true);
    std::map<physics::Joint*, float> startGap;
    for (auto* j : joints) startGap[j] = JointGap(*j);
    for (auto* b : bodies) b->SetIsKinematic(false);
    root->transform()->Find("Pelvis")->gameObject()->GetComponent<physics::Rigidbody>()->AddForce(
        {0, 0, 4}, physics::ForceMode::VelocityChange);
    Frames(50);
    for (auto* b : bodies)
        EXPECT_GT(b->transform()->position().z - built[b].z, 0.1f) << b->gameObject()->name();
    for (auto* j : joints) {
        EXPECT_TRUE(j->isConnected()) << j->gameObject()->name();
        EXPECT_LT(JointGap(*j), startGap[j] + 0.05f) << j->gameObject()->name();
    }
}

class RagdollDrop : public RagdollTest, public ::testing::WithParamInterface<CycleId> {};

TEST_P(RagdollDrop, HoldsTogetherWhenDroppedOnTheFloor) {
    Floor();
    GameObject* root = Make("Ragdoll");
    root->transform()->SetPosition({0, 1.0f, 0});
    BuildRiderRagdoll(*root, PoseOn(BicycleMeshesFor(GetParam()).geometry));
    auto bodies = root->GetComponentsInChildren<physics::Rigidbody>();
    auto joints = root->GetComponentsInChildren<physics::Joint>();
    Frames(2);
    std::map<physics::Joint*, float> startGap;
    for (auto* j : joints) startGap[j] = JointGap(*j);
    for (auto* b : bodies) b->SetIsKinematic(false);
    // A crash push on the torso, as the death presentation gives it.
    root->transform()->Find("Torso")->gameObject()->GetComponent<physics::Rigidbody>()->AddForce(
        {0, 4, 6}, physics::ForceMode::VelocityChange);
    float lowest = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        for (auto* b : bodies) {
            Vector3 p = b->transform()->position();
            ASSERT_TRUE(Finite(p)) << b->gameObject()->name() << " at frame " << frame;
            lowest = std::min(lowest, p.y);
        }
    }
    // On the floor, not through it, and every joint still closed.
    EXPECT_GT(lowest, -0.05f);
    float highest = -1e9f;
    for (auto* b : bodies) highest = std::max(highest, b->transform()->position().y);
    EXPECT_LT(highest, 0.8f);  // it has fallen
    for (auto* j : joints) {
        EXPECT_TRUE(j->isConnected()) << j->gameObject()->name();
        EXPECT_LT(JointGap(*j), startGap[j] + 0.05f) << j->gameObject()->name();
    }
    // And it has come to rest.
    for (auto* b : bodies) EXPECT_LT(glm::length(b->velocity()), 3.0f) << b->gameObject()->name();
}

INSTANTIATE_TEST_SUITE_P(Riders, RagdollDrop,
                         ::testing::Values(CycleId::Default, CycleId::V2_BMX, CycleId::BigWheel,
                                           CycleId::Moto),
                         [](const auto& info) { return std::string(CycleIdName(info.param)); });

TEST_F(RagdollTest, TheFallingBicycleFallsAndLandsOnTheFloor) {
    Floor();
    GameObject* bike = Make("Falling");
    bike->transform()->SetPosition({0, 1.5f, 0});
    BuildFallingBicycle(*bike, CycleId::MTB);
    Frames(150);
    Vector3 p = bike->transform()->position();
    ASSERT_TRUE(Finite(p));
    EXPECT_LT(p.y, 0.6f);
    EXPECT_GT(p.y, -0.3f);
}

// The player's rig carried half a metre above a floor, crashed the way a ride crashes: the
// thrown rider comes down in one piece on the floor and the falling bicycle lands there too.
TEST_F(RagdollTest, ACrashInsideTheRigThrowsTheRiderAndDropsTheBicycle) {
    // The throw carries the rider several metres.
    Floor()->GetComponent<physics::BoxCollider>()->SetSize({200, 1, 200});
    fw::testing::RiderWithRigs rider = fw::testing::BuildRiderWithRigs({CycleId::MTB});
    rider.root->transform()->SetPosition({0, 0.5f, 0});
    rider.system->Restore();
    Frames(2);
    rider.sphere->danger.Invoke(rider.sphere);
    engine::Transform* rig = rider.rigs.front()->transform();
    GameObject* ragdoll = rig->Find("RiderRagdoll")->gameObject();
    GameObject* falling = rig->Find("FallingBicycle")->gameObject();
    ASSERT_TRUE(ragdoll->activeInHierarchy());
    ASSERT_TRUE(falling->activeInHierarchy());
    const auto bodies = ragdoll->GetComponentsInChildren<physics::Rigidbody>();
    ASSERT_FALSE(bodies.empty());
    Frames(400);
    for (auto* b : bodies) {
        Vector3 p = b->transform()->position();
        ASSERT_TRUE(Finite(p)) << b->gameObject()->name();
        EXPECT_GT(p.y, -0.05f) << b->gameObject()->name();
        EXPECT_LT(p.y, 0.8f) << b->gameObject()->name();
    }
    for (auto* j : ragdoll->GetComponentsInChildren<physics::Joint>())
        EXPECT_TRUE(j->isConnected()) << j->gameObject()->name();
    // The bicycle fell from where the rig was carried (its wheels were 0.5 m up) to the floor.
    auto* body =
        falling->transform()->Find("Body")->gameObject()->GetComponent<render::MeshFilter>();
    render::Aabb box = body->mesh()->Bounds().Transformed(body->transform()->localToWorldMatrix());
    ASSERT_TRUE(Finite(box.min));
    EXPECT_LT(box.min.y, 0.1f);
    EXPECT_GT(box.min.y, -0.3f);
}

// Bodies standing at once share the mesh of a bone only where it is the same bone: every bone of
// every body, whatever outfit and build it has, looks exactly like its own mesh built alone,
// and shows its outfit's colour (the mesh's colours dyed by the renderer's tint).
TEST_F(RagdollTest, EveryBodyWearsItsOwnBonesWhateverItShares) {
    struct Body {
        CycleId cycle;
        RiderColors colours;
    };
    // Outfits that differ from the usual one in a single colour each.
    RiderColors jacket, trousers, helmet;
    jacket.jacket = {0.9f, 0.1f, 0.1f, 1};
    trousers.trousers = {0.2f, 0.2f, 0.2f, 1};
    helmet.helmet = {1, 1, 1, 1};
    const Body bodies[] = {{CycleId::Default, {}},     {CycleId::Default, {}},
                           {CycleId::Default, jacket}, {CycleId::Default, trousers},
                           {CycleId::Default, helmet}, {CycleId::Moto, {}},
                           {CycleId::Moto, jacket}};
    std::vector<GameObject*> built;
    for (const Body& b : bodies) {
        GameObject* root = Make("Ragdoll");
        BuildRiderRagdoll(*root, PoseOn(BicycleMeshesFor(b.cycle).geometry), b.colours);
        built.push_back(root);
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(i);
        for (const RagdollBone& bone :
             RagdollBones(PoseOn(BicycleMeshesFor(bodies[i].cycle).geometry))) {
            engine::Transform* part = built[i]->transform()->Find(bone.name);
            ASSERT_NE(part, nullptr) << bone.name;
            const render::Mesh* worn =
                part->gameObject()->GetComponent<render::MeshFilter>()->mesh();
            const render::Mesh own = RagdollBoneMesh(bone, bodies[i].colours);
            ASSERT_NE(worn, nullptr) << bone.name;
            EXPECT_EQ(worn->Vertices(), own.Vertices()) << bone.name;
            EXPECT_EQ(worn->Colors(), own.Colors()) << bone.name;
            const Color tint = part->gameObject()->GetComponent<render::MeshRenderer>()->color();
            const bool leg = bone.name.find("Leg") != std::string::npos;
            const Color dress = bone.name == "Head" ? bodies[i].colours.helmet
                                : leg               ? bodies[i].colours.trousers
                                                    : bodies[i].colours.jacket;
            bool dressed = false;
            for (const Color& c : worn->Colors())
                dressed |= Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a) == dress;
            EXPECT_TRUE(dressed) << bone.name << " does not show its outfit's colour";
        }
    }
}

// The ragdoll controller on the game's crash body.
using RagdollHelpersTest = fw::testing::RideTest;

TEST_F(RagdollHelpersTest, TheRagdollMovesAndFreezesAsAWholeEvenBeforeItWokeUp) {
    NoGravity();
    GameObject* go = Make("Ragdoll");
    go->SetActive(false);  // parked: it has never been awake
    content::BuildRiderRagdoll(
        *go, content::PoseOn(content::BicycleMeshesFor(CycleId::Default).geometry));
    auto* ragdoll = go->AddComponent<RagdollController>();
    ragdoll->SetKinematic(false);
    ASSERT_EQ(ragdoll->Rigidbodies.size(), 11u);
    for (auto& rb : ragdoll->Rigidbodies) EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(ragdoll->Body(), go->transform());
    ragdoll->body = go->transform()->Find("Pelvis");
    EXPECT_EQ(ragdoll->Body()->gameObject()->name(), "Pelvis");
    EXPECT_EQ(ragdoll->RootObject(), go);

    go->SetActive(true);
    ragdoll->AddForce({0, 0, 6}, physics::ForceMode::VelocityChange);
    Frames(1);
    for (auto& rb : ragdoll->Rigidbodies)
        EXPECT_NEAR(rb->velocity().z, 6.0f, 0.05f) << rb->gameObject()->name();
    ragdoll->SetKinematic(true);
    for (auto& rb : ragdoll->Rigidbodies) EXPECT_TRUE(rb->isKinematic());
}

}  // namespace
}  // namespace fw::content
