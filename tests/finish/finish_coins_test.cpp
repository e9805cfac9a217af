// The finish's payment into the wallet: the first plate touched pays (every plate once when
// IsOnlyFirst is off), the events come in their order, and a finished bonus track pays its
// distance reward.
#include "contracts/game/layers_and_tags.h"
#include "finish/bonus/bonus_bonus_track_reward_counter.h"
#include "finish/money/finish_coins_system.h"
#include "finish/plates/finish_group.h"
#include "finish_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/transform.h"
#include "shell/profile/wallet.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace fw {
namespace {

// Feeds plate touches and finishes to the coins system through the rider's events, without any
// physics, and checks the wallet, the track's own count and the events. Plates go below the field
// first, then Loaded makes them known, and only then do touches pay.
class FinishCoinsTest : public testing::FinishTest {
public:
    void SetUp() override {
        FinishTest::SetUp();
        // The order matters: the wallet reads its balance from the preferences, and the coins
        // system takes its starting Amount from the wallet.
        app->prefs().SetInt(Wallet::playerPrefsKey, 1000);
        wallet = Make("Wallet")->AddComponent<Wallet>();
        coins = Make("FinishCoins")->AddComponent<FinishCoinsSystem>();
        // The three handlers write into one list, so the order between different events can be
        // checked as well as their values.
        connections.push_back(
            coins->AmountChange().Add([this](void*, const FinishCoinsSystemArgs& e) {
                events.push_back(fmt::format("AmountChange {}", e.Value()));
            }));
        connections.push_back(
            coins->AmountCurrentLevelChange().Add([this](void*, const FinishCoinsSystemArgs& e) {
                events.push_back(fmt::format("AmountCurrentLevelChange {}", e.Value()));
            }));
        connections.push_back(coins->ClaimPlate().Add([this](void*, const FinishCoinsClaimArgs& e) {
            events.push_back(fmt::format("ClaimPlate {} {}", e.Value(), e.FinishType()));
        }));
        field = AddField();
    }
    // The track is loaded: the plates are mapped anew.
    void Loaded() {
        Wake(field);
        TrackLoaded();
        Frames(1);
    }
    // The rider reports the ride sphere touching this collider.
    void Touch(physics::Collider* collider) {
        // Goes straight to the rider's plate event, so a test decides exactly which touches happen
        // and in what order.
        player->plate.Invoke(player, PlayerCollisionArgs(collider));
    }
    void Touch(FinishPlate* plate) { Touch(plate->GetComponent<physics::Collider>()); }

    Wallet* wallet = nullptr;
    FinishCoinsSystem* coins = nullptr;
    engine::GameObject* field = nullptr;
    std::vector<std::string> events;
    // Declared after events, so the connections are destroyed before the list their handlers write
    // into.
    std::vector<engine::ScopedConnection> connections;
};

// Amount follows the whole balance, 1000 + 150 = 1150, while AmountCurrentLevel holds only what
// this track paid, 150.
TEST_F(FinishCoinsTest, APlatePaysIntoTheWalletWithItsEventsInOrder) {
    auto* plate = AddPlate(field, 0.0f, 0.0f, 150, FinishBonusType::Darts);
    Loaded();
    EXPECT_EQ(coins->Amount(), 1000) << "the balance seen when it started";
    Touch(plate);
    EXPECT_EQ(wallet->Money(), 1150);
    EXPECT_EQ(app->prefs().GetInt(Wallet::playerPrefsKey, 0), 1150);
    EXPECT_EQ(coins->Amount(), 1150);
    EXPECT_EQ(coins->AmountCurrentLevel(), 150);
    // The last number of the ClaimPlate entry is the finish type of the Darts plate.
    EXPECT_EQ(events, (std::vector<std::string>{"AmountChange 1150", "AmountCurrentLevelChange 150",
                                                "ClaimPlate 150 1"}));
}

// With only the first plate paying, the four touches give 1000 + 100 = 1100. With all plates
// allowed they give 1000 + 100 + 500 = 1600, as the repeated touches add nothing.
TEST_F(FinishCoinsTest, OnlyTheFirstPlatePaysUnlessEveryPlateMay) {
    for (bool onlyFirst : {true, false}) {
        SCOPED_TRACE(onlyFirst);
        wallet->SetMoney(1000);
        coins->IsOnlyFirst = onlyFirst;
        auto* low = AddPlate(field, 0.0f, 0.0f, 100, FinishBonusType::Ruler);
        auto* high = AddPlate(field, 0.0f, 5.0f, 500, FinishBonusType::Ruler);
        Loaded();
        // Matters in the second round, where the first one left a count of 100.
        EXPECT_EQ(coins->AmountCurrentLevel(), 0) << "every load starts the track's count";
        Touch(low);
        Touch(high);
        Touch(low);  // bounced back onto the first: it paid already
        Touch(high);
        EXPECT_EQ(wallet->Money(), onlyFirst ? 1100 : 1600);
        EXPECT_EQ(coins->AmountCurrentLevel(), onlyFirst ? 100 : 600);
        // Removes this round's plates, so the next load finds only its own two.
        engine::Object::Destroy(low->gameObject());
        engine::Object::Destroy(high->gameObject());
        Frames(1);
    }
}

// The tag alone does not make a plate: a tagged collider without a FinishPlate and a null collider
// are both ignored. Neither uses up the single payment, so the real plate still pays its 100
// afterwards.
TEST_F(FinishCoinsTest, AnythingElseTaggedAsAPlatePaysNothing) {
    AddPlate(field, 0.0f, 0.0f, 100, FinishBonusType::Ruler);
    auto* fake = Make("NotAPlate");
    fake->SetTag(TrackTags::kFinishPlate);
    auto* box = fake->AddComponent<physics::BoxCollider>();
    Loaded();
    Touch(box);
    // The cast picks the overload; a bare nullptr would fit both the collider and the plate
    // version.
    Touch(static_cast<physics::Collider*>(nullptr));
    EXPECT_EQ(wallet->Money(), 1000);
    EXPECT_TRUE(events.empty());
    // And the ride may still land on its plate.
    Touch(field->transform()->GetChild(0)->gameObject()->GetComponent<physics::Collider>());
    EXPECT_EQ(wallet->Money(), 1100);
}

TEST_F(FinishCoinsTest, ABonusTrackPaysItsDistanceAtTheFinishAndAnOrdinaryOneNothing) {
    // The finish line 300 m down +z; the reward counter measures the rider from its restore.
    auto* group = Make("FinishGroup")->AddComponent<FinishGroup>();
    auto* line = Make("FinishLineCenter");
    line->transform()->SetPosition({0.0f, 0.0f, 300.0f});
    group->finishLineCenter = line->transform();
    auto* restore = Make("PlayerSystem")->AddComponent<testing::FakePlayerSystem>();
    auto* reward = Make("Reward")->AddComponent<BonusBonusTrackRewardCounter>();
    // Made after the counter, as the finish-coins system finds it at its creation.
    engine::Object::Destroy(coins->gameObject());
    Frames(1);
    // The subscriptions from SetUp belonged to the destroyed system, so this test looks at the
    // wallet and not at the events.
    coins = Make("FinishCoins")->AddComponent<FinishCoinsSystem>();
    Loaded();
    // Both rounds earn the same 120.5, so only the level's bonus flag can explain the different
    // payment.
    for (bool bonusTrack : {false, true}) {
        SCOPED_TRACE(bonusTrack);
        wallet->SetMoney(1000);
        level->isBonusTrack = bonusTrack;
        // Put back before the restore, because the distance is measured from where the rider
        // stands at that moment: 130.5 - 10 = 120.5.
        player->center = {0.0f, 0.0f, 10.0f};
        restore->Restore();
        player->center.z = 130.5f;
        // The counter takes in the move during a frame, so one has to pass before the finish is
        // raised.
        Frames(1);
        ASSERT_FLOAT_EQ(reward->RewardAmount(), 120.5f);
        player->RaiseFinish();
        EXPECT_EQ(wallet->Money(), bonusTrack ? 1120 : 1000) << "truncated to whole coins";
    }
}

}  // namespace
}  // namespace fw
