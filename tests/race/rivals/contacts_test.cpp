// What touches a rival and what follows, with real contacts from the physics world: the
// player's rig in the trigger knocks it off and earns PlayerDestroyEnemy, a wreck thrown by
// that knock-off knocks off what it hits (unless the domino option is off), trees and dangers
// knock it off; and the two wreck pools that replace knocked-off rivals.
#include "rivals_fixture.h"

#include "contracts/game/layers_and_tags.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "race/paths/way_path_loader_mover.h"
#include "race/rivals/die_enemy_pool.h"
#include "race/rivals/die_vehicle_pool.h"
#include "race/rivals/new_enemy.h"
#include "ride/bicycle/ragdoll_controller.h"

#include <string>
#include <vector>

namespace fw {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace Vec3 = engine::Vec3;
using testing::RivalsTest;
using testing::StraightPath;

class ContactsTest : public RivalsTest {
public:
    // A box on `layer` with `tag`, simulated or kinematic, overlapping the rival's bicycle.
    GameObject* Probe(const EnemyActive& rival, int layer, const std::string& tag, bool dynamic) {
        GameObject* probe = Make("Probe");
        probe->SetLayer(layer);
        probe->SetTag(tag);
        probe->transform()->SetPosition(Rider(rival)->VehicleTransform()->position() +
                                        Vector3(0.0f, 0.5f, 0.0f));
        probe->AddComponent<physics::BoxCollider>()->SetSize(Vector3(0.3f));
        probe->AddComponent<physics::Rigidbody>()->SetIsKinematic(!dynamic);
        return probe;
    }

    // The wreck bicycle that is not parked (null when all are).
    physics::Rigidbody* ThrownWreck() const {
        for (auto* list : {&gorodWrecks, &bmxWrecks})
            for (physics::Rigidbody* w : *list)
                if (w->transform()->position().y < 1000.0f) return w;
        return nullptr;
    }

    // The ragdoll whose body is not parked (null when all are).
    RagdollController* ThrownBody() const {
        for (RagdollController* b : bodies)
            if (b->Body()->position().y < 1000.0f) return b;
        return nullptr;
    }

    static bool TreeTagged(GameObject& root, const std::string& tag) {
        bool all = true;
        root.VisitHierarchy(true, [&](GameObject& go) {
            all = all && go.CompareTag(tag);
            return true;
        });
        return all;
    }
};

TEST_F(ContactsTest, OnlyTheRigsTouchAThrownWreckATreeOrADangerKnocksARivalOff) {
    enum class Outcome { Nothing, KnockedByPlayer, KnockedOff };
    struct Case {
        const char* what;
        int layer;
        const char* tag;
        bool dynamic;
        Outcome outcome;
    };
    const Case cases[] = {
        {"the player's rig in the trigger", RideLayers::kRig, TrackTags::kUntagged, false,
         Outcome::KnockedByPlayer},
        {"another layer in the trigger, whatever its tag", 11, TrackTags::kPlayer, false,
         Outcome::Nothing},
        {"a thrown wreck of the player's knock-off", RideLayers::kWreck, TrackTags::kKilledByPlayer,
         true, Outcome::KnockedOff},
        {"a body tagged KilledByPlayer off the wreck layer", 13, TrackTags::kKilledByPlayer, true,
         Outcome::Nothing},
        {"an untagged wreck", RideLayers::kWreck, TrackTags::kUntagged, true, Outcome::Nothing},
        {"a tree", 0, TrackTags::kTree, true, Outcome::KnockedOff},
        {"a danger", 0, TrackTags::kDanger, true, Outcome::KnockedOff},
    };
    BuildTrack({StraightPath(6)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unload();
        Load();
        ASSERT_EQ(Enemies().size(), 1u);
        const EnemyActive& rival = Enemies()[0];
        const int eventsBefore = destroyEvents;
        GameObject* probe = Probe(rival, c.layer, c.tag, c.dynamic);
        Steps(3);
        const bool knocked = c.outcome != Outcome::Nothing;
        EXPECT_EQ(rival.IsActive, !knocked);
        EXPECT_EQ(Rider(rival)->gameObject()->activeSelf(), !knocked);
        EXPECT_EQ(destroyEvents - eventsBefore, c.outcome == Outcome::KnockedByPlayer ? 1 : 0);
        physics::Rigidbody* wreck = ThrownWreck();
        RagdollController* body = ThrownBody();
        EXPECT_EQ(wreck != nullptr, knocked);
        EXPECT_EQ(body != nullptr, knocked);
        if (wreck && body) {
            const char* tag = c.outcome == Outcome::KnockedByPlayer ? TrackTags::kKilledByPlayer
                                                                    : TrackTags::kUntagged;
            EXPECT_TRUE(TreeTagged(*wreck->gameObject(), tag));
            EXPECT_TRUE(TreeTagged(*body->gameObject(), tag));
            EXPECT_FALSE(wreck->isKinematic());
        }
        engine::Object::Destroy(probe);
    }
}

TEST_F(ContactsTest, TheWreckOfThePlayersKnockOffKnocksOffTheNextRivalOnlyWithDominoOn) {
    BuildTrack({StraightPath(8)});
    // The player's rig: a carried, kinematic body on the rig's layer.
    player->gameObject()->SetLayer(RideLayers::kRig);
    player->gameObject()->AddComponent<physics::BoxCollider>()->SetSize(Vector3(0.5f));
    player->gameObject()->AddComponent<physics::Rigidbody>()->SetIsKinematic(true);
    for (bool domino : {true, false}) {
        SCOPED_TRACE(domino ? "domino on" : "domino off");
        mover->IsDominoEnanled = domino;
        player->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        Steps(1);
        Unload();
        Load();
        ASSERT_EQ(Enemies().size(), 3u);
        const EnemyActive& touched = Enemies()[0];  // z = 25
        const EnemyActive& next = Enemies()[1];     // 5 m ahead along the player's heading
        const int eventsBefore = destroyEvents;
        player->transform()->SetPosition(Rider(touched)->VehicleTransform()->position() +
                                         Vector3(0.0f, 0.5f, 0.0f));
        Steps(1);
        ASSERT_FALSE(touched.IsActive);
        // Thrown along the player's heading at 1.3 times its speed.
        physics::Rigidbody* wreck = ThrownWreck();
        ASSERT_NE(wreck, nullptr);
        EXPECT_NEAR(wreck->velocity().z, 26.0f, 0.5f);
        Steps(20);
        EXPECT_EQ(next.IsActive, !domino);
        EXPECT_EQ(destroyEvents - eventsBefore, 1);
    }
}

TEST_F(ContactsTest, PoolsHandOutInTurnByKindAndParkEverythingAtTheNextLoad) {
    // Four rivals whose kinds the table gives, knocked off in turn; two Gorod and two BMX wrecks,
    // three bodies. A Krutoy rival throws a Gorod wreck; the fourth knock-off takes back the
    // first body thrown, wherever it lies.
    struct Knock {
        VehicleType type;
        bool bmx;
        int wreck, body;
    };
    const Knock knocks[] = {{VehicleType::Krutoy, false, 0, 0},
                            {VehicleType::BMX, true, 0, 1},
                            {VehicleType::Gorod, false, 1, 2},
                            {VehicleType::Krutoy, false, 0, 0}};
    BuildTrack({StraightPath(9)});
    mover->PrefabsBicycle = {kQueuedTemplate};
    // The rivals stand in a row along the throw: no knock-off may cause another here.
    mover->IsDominoEnanled = false;
    for (const Knock& k : knocks) queuedTypes.push_back(k.type);
    Load();
    ASSERT_EQ(Enemies().size(), 4u);
    for (std::size_t j = 0; j < std::size(knocks); ++j) {
        SCOPED_TRACE("knock-off " + std::to_string(j + 1));
        const Knock& k = knocks[j];
        NewEnemy* rider = Rider(Enemies()[j]);
        ASSERT_EQ(rider->VehicleType(), k.type);
        Steps(15);  // what was thrown before lies somewhere by now
        mover->KillEnemy(nullptr, ContactWithPlayerArgs(rider), true);
        physics::Rigidbody* wreck = (k.bmx ? bmxWrecks : gorodWrecks)[k.wreck];
        EXPECT_LT(
            Vec3::Distance(wreck->transform()->position(), rider->VehicleTransform()->position()),
            1e-3f);
        RagdollController* body = bodies[k.body];
        EXPECT_LT(Vec3::Distance(body->Body()->position(), rider->BodyTransform()->position()),
                  1e-3f);
        // Dressed in the rider's outfit.
        const int outfit = static_cast<int>(rider->BodyType());
        for (int o = 0; o < 3; ++o)
            EXPECT_EQ(body->transform()->GetChild(o)->gameObject()->activeSelf(), o == outfit);
    }

    Steps(5);
    Load();
    for (auto* list : {&gorodWrecks, &bmxWrecks}) {
        for (physics::Rigidbody* w : *list) {
            EXPECT_TRUE(w->isKinematic());
            EXPECT_EQ(w->transform()->position(), Vector3(0.0f, 12000.0f, 0.0f));
        }
    }
    for (RagdollController* b : bodies) {
        // The whole body, not only its root object, goes back to the parking place.
        EXPECT_EQ(b->transform()->position(), Vector3(0.0f, 13000.0f, 0.0f));
        EXPECT_EQ(b->Body()->position(), Vector3(0.0f, 13000.0f, 0.0f));
        for (auto& part : b->Rigidbodies) EXPECT_TRUE(part->isKinematic());
    }
}

}  // namespace
}  // namespace fw
