// The plates of the finish field: what they pay and show, how a landing knocks a darts plate
// loose and freezes the rest, which layout a level shows and where the ramps stand.
#include "contracts/game/layers_and_tags.h"
#include "finish/money/finish_coins_system.h"
#include "finish/plates/finish_plate_activator.h"
#include "finish/plates/finish_ramp_swapper.h"
#include "finish_fixture.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "shell/profile/wallet.h"

namespace fw {
namespace {

using engine::Vector3;

// Covers plates from both sides: what they pay and show as the bonus rate changes, and how they
// react to a ball that really falls on them. The layout and ramp tests need no plates and check
// only which objects are active or where they stand.
class FinishPlatesTest : public testing::FinishTest {};

TEST_F(FinishPlatesTest, AmountsGrowWithTheFinishBonusAndShowInTheirPattern) {
    struct Case {
        int base;
        float rate;
        int amount;
        const char* shown;
    };
    const Case cases[] = {{100, 0.25f, 125, "125"}, {100, 0.333f, 133, "133"},
                          {7, 0.0f, 7, "07"},       {1234, 0.0f, 1234, "1,234"},
                          {5, 0.5f, 7, "07"},       {0, 0.25f, 0, "00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // Set directly, without the change event, so the plates must pick the rate up when they
        // wake.
        bonus->rate = c.rate;
        auto* field = AddField();
        auto* plate = AddPlate(field, 0.0f, 0.0f, c.base, FinishBonusType::Ruler);
        Wake(field);
        Frames(1);
        EXPECT_EQ(plate->Amount(), c.amount);
        EXPECT_EQ(Shown(*plate), c.shown);
        engine::Object::Destroy(field);
        Frames(1);
    }
}

// No frame passes between a change and its check, so the new text must be written within the call
// itself.
TEST_F(FinishPlatesTest, AnUpgradeOrARequestRewritesTheNumbersAtOnce) {
    auto* field = AddField();
    auto* darts = AddPlate(field, 0.0f, 0.0f, 200, FinishBonusType::Darts);
    Wake(field);
    Frames(1);
    EXPECT_EQ(Shown(*darts), "200");
    // Raises the change event: 200 x 1.5 = 300.
    bonus->Change(0.5f);
    EXPECT_EQ(darts->Amount(), 300);
    EXPECT_EQ(Shown(*darts), "300");
    const auto* back = darts->transform()->Find("NumBack")->gameObject();
    EXPECT_EQ(back->GetComponent<render::TextMesh>()->text(), "300") << "both faces";
    // Assigned without the event, so the 400 can only come from the UpdateValues call that
    // follows.
    bonus->rate = 1.0f;
    field->GetComponent<FinishPlateContainer>()->UpdateValues();
    EXPECT_EQ(Shown(*darts), "400");
}

// The layout of the level is shown when the track is ready, after the container wrote the
// numbers: its faces start late and must keep them.
TEST_F(FinishPlatesTest, ALayoutShownAfterTheStartShowsItsNumbers) {
    auto* field = AddField();
    auto* hidden = Make("HorizontalQuads", field->transform());
    // Its own flag is off, so waking the field leaves this layout and its plate asleep.
    hidden->SetActive(false);
    auto* plate = AddPlate(hidden, 0.0f, 0.0f, 45, FinishBonusType::Darts);
    Wake(field);
    Frames(1);
    hidden->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(*plate), "45");
}

// One landing decides the field: the plate that was hit turns into a free body, and all three
// plates stop being active, the ruler plate included. That is why the second ball causes neither a
// claim nor a movement.
TEST_F(FinishPlatesTest, TheFirstDartsPlateHitFliesAndEveryOtherStaysFrozen) {
    player->velocity = {0.0f, 0.0f, 20.0f};
    auto* field = AddField();
    auto* first = AddPlate(field, 0.0f, 0.0f, 50, FinishBonusType::Darts);
    // The plates are 4 m wide and 6 m apart, which leaves 2 m gaps, so a ball of radius 0.5
    // dropped on one does not touch its neighbour.
    auto* second = AddPlate(field, 6.0f, 0.0f, 80, FinishBonusType::Darts);
    auto* ruler = AddPlate(field, -6.0f, 0.0f, 30, FinishBonusType::Ruler);
    Wake(field);
    int claims = 0;
    IFinishPlate* claimed = nullptr;
    // The connection is held in a local declared after claims and claimed, so it goes before the
    // variables its handler refers to.
    auto c = field->GetComponent<FinishPlateContainer>()->ClaimPlate().Add(
        [&](void*, const FinishPlateArgs& e) {
            ++claims;
            claimed = e.FinishPlate();
        });

    DropBall(0.0f, 0.0f);
    // Longer than the fall of about 0.42 s, so the landing and its effects lie within this span.
    Seconds(0.6f);
    ASSERT_EQ(claims, 1);
    EXPECT_EQ(claimed, first);
    EXPECT_FALSE(first->Rigidbody()->isKinematic());
    EXPECT_TRUE(first->Rigidbody()->useGravity());
    EXPECT_EQ(first->gameObject()->layer(), 21);
    // Thrown along the rider's travel: 20 m/s x 0.02 s x 70.
    EXPECT_GT(first->transform()->position().z, 3.0f);
    for (FinishPlate* p : {first, second, ruler}) EXPECT_FALSE(p->IsActive());

    DropBall(6.0f, 0.0f);
    Seconds(0.6f);
    EXPECT_EQ(claims, 1) << "a second darts plate does not react";
    EXPECT_TRUE(second->Rigidbody()->isKinematic());
    EXPECT_NEAR(second->transform()->position().z, 0.0f, 1e-4f);
    // Only the plate knocked loose leaves the plate layer; a frozen one keeps it.
    EXPECT_EQ(second->gameObject()->layer(), TrackLayers::kFinishPlate);
}

// Payment and claim are separate paths. The money comes through the rider's plate event to the
// coins system, while the container's ClaimPlate stays silent for this type, and the plate remains
// active and in place.
TEST_F(FinishPlatesTest, ARulerPlateNeverMovesNorClaimsYetPays) {
    auto* wallet = Make("Wallet")->AddComponent<Wallet>();
    auto* coins = Make("FinishCoins")->AddComponent<FinishCoinsSystem>();
    player->velocity = {0.0f, 0.0f, 20.0f};
    auto* field = AddField();
    auto* ruler = AddPlate(field, 0.0f, 0.0f, 40, FinishBonusType::Ruler);
    Wake(field);
    // Comes after the field is woken, so the coins system knows the plate before the ball lands.
    TrackLoaded();
    int claims = 0;
    auto c = field->GetComponent<FinishPlateContainer>()->ClaimPlate().Add(
        [&](void*, const FinishPlateArgs&) { ++claims; });
    physics::Rigidbody* ball = DropBall(0.0f, 0.0f);
    // The ride sphere reports the touch; the rider passes it on.
    struct Forward : engine::Behaviour {
        // A local struct cannot capture the test's variables, so the rider is handed in as a
        // field. It is set before time runs on, and so before the first collision.
        testing::FakePlayer* player = nullptr;
        void OnCollisionEnter(const physics::Collision& c) override {
            // Passes on contacts with tagged plates only. A bounce may report the same plate
            // again, but that pays nothing more, so the total stays 40.
            if (c.gameObject()->CompareTag(TrackTags::kFinishPlate))
                player->plate.Invoke(player, PlayerCollisionArgs(c.collider()));
        }
    };
    ball->gameObject()->AddComponent<Forward>()->player = player;
    Seconds(0.6f);
    EXPECT_EQ(claims, 0);
    EXPECT_TRUE(ruler->Rigidbody()->isKinematic());
    EXPECT_EQ(ruler->transform()->position(), Vector3(0.0f));
    EXPECT_TRUE(ruler->IsActive());
    // The wallet starts empty here, as no balance is put into the preferences first.
    EXPECT_EQ(wallet->Money(), 40);
    EXPECT_EQ(coins->AmountCurrentLevel(), 40);
}

// The layout goes round in fours, (level - 1) % 4: level 5 shows the first again and level 8 the
// fourth. With useLevelConstant on, the level of the load no longer counts and the first layout is
// shown.
TEST_F(FinishPlatesTest, EachLevelShowsOneOfTheFourLayouts) {
    Make("FinishCoins")->AddComponent<FinishCoinsSystem>();
    auto* go = Make("Activator");
    auto* activator = go->AddComponent<FinishPlateActivator>();
    engine::GameObject* layouts[4];
    // Listed in the same order as the assignments below, since the expected index refers to both
    // arrays.
    const char* names[4] = {"VerticalLine", "HorizontalLine", "VerticalQuads", "HorizontalQuads"};
    for (int i = 0; i < 4; ++i) layouts[i] = Make(names[i]);
    activator->verticalLineBonus = layouts[0];
    activator->horizontalLineBonus = layouts[1];
    activator->verticalQuadBones = layouts[2];
    activator->horizontalQuadBonus = layouts[3];
    struct Case {
        int level;
        bool useConstant;
        int shown;  // index into layouts
    };
    const Case cases[] = {{1, false, 0}, {2, false, 1}, {3, false, 2}, {4, false, 3},
                          {5, false, 0}, {8, false, 3}, {2, true, 0},  {7, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Changed on the same activator between loads, so the setting has to take effect at the
        // next load.
        activator->useLevelConstant = c.useConstant;
        scenes->RaiseLoadComplete(SceneLoadArgs(c.level, false));
        // Checks all four objects, so a layout left on from the case before would fail.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(layouts[i]->activeSelf(), i == c.shown) << names[i];
    }
}

// On an even level the ramps trade x and z but keep their own y: the left one goes from (-5, 2,
// 100) to (5, 2, 101). The different heights and depths make a swap of whole positions, or of x
// alone, show up.
TEST_F(FinishPlatesTest, EvenLevelsSwapTheRampsEachKeepingItsHeight) {
    for (int levelId : {2, 3}) {
        SCOPED_TRACE(levelId);
        // Set before the swapper exists, so it meets the right level from its first frame.
        level->levelId = levelId;
        auto* left = Make("FinishRampLeft");
        auto* right = Make("FinishRampRight");
        left->transform()->SetPosition({-5.0f, 2.0f, 100.0f});
        right->transform()->SetPosition({5.0f, 1.0f, 101.0f});
        auto* swapper = Make("Swapper")->AddComponent<FinishRampSwapper>();
        swapper->rampLeft = left;
        swapper->rampRight = right;
        // The ramps are handed over after the component is added, and one frame then gives the
        // swapper time to act.
        Frames(1);
        if (levelId == 2) {
            EXPECT_EQ(left->transform()->position(), Vector3(5.0f, 2.0f, 101.0f));
            EXPECT_EQ(right->transform()->position(), Vector3(-5.0f, 1.0f, 100.0f));
        } else {
            EXPECT_EQ(left->transform()->position(), Vector3(-5.0f, 2.0f, 100.0f));
            EXPECT_EQ(right->transform()->position(), Vector3(5.0f, 1.0f, 101.0f));
        }
        // Clears the round's objects, so the odd level starts with fresh ramps and a single
        // swapper.
        for (auto* go : {left, right, swapper->gameObject()}) engine::Object::Destroy(go);
        Frames(1);
    }
}

}  // namespace
}  // namespace fw
