// The knock-off money and the coins picked up on the tracks: what they count, what they raise,
// what they store and what they show.
#include "contracts/game/layers_and_tags.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/screens/i_text_loader.h"
#include "finish/money/coin.h"
#include "finish/money/coin_system.h"
#include "finish/money/coin_ui.h"
#include "finish/money/fx_system.h"
#include "finish/money/money_informer.h"
#include "finish/money/money_system.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs.h"
#include "platform/transform.h"
#include "platform/ui/label.h"
#include "race/paths/enemy_active.h"
#include "shell/profile/user_config.h"
#include "testkit/race_fakes.h"
#include "testkit/ride_fixture.h"

#include <vector>

namespace fw {
namespace {

using engine::Vector3;

using testing::FakeMover;

// The interface language, and no texts.
class FakeTexts : public engine::Behaviour, public ITextLoader {
public:
    // Public, so a test sets the language directly before the components that read it are made.
    LanguageId language = LanguageId::English;
    void EnsureLoaded() override {}
    LanguageId Language() const override { return language; }
    // Only stores the value: `changed` is not raised, so a test whose listeners must hear the
    // switch has to raise it itself.
    void SetLanguage(LanguageId value) override { language = value; }
    engine::Event<>& LanguageChanged() override { return changed; }
    // Echoes the key although HasKey denies it, so a text that was looked up here shows up as its
    // own key.
    std::string GetByKey(std::string_view key) const override { return std::string(key); }
    bool HasKey(std::string_view) const override { return false; }
    std::string Get(std::string_view id) const override { return std::string(id); }
    bool Has(std::string_view) const override { return false; }
    engine::Event<> changed;
};

// Gives each test a scene manager and a fake level controller, so that it can announce a loaded
// track through `scenes` and end a level through `level` without playing one.
class MoneyTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        AddSceneManager();
        level = Make("Level")->AddComponent<testing::FakeLevelController>();
    }
    testing::FakeLevelController* level = nullptr;
};

TEST_F(MoneyTest, ThreeKnockOffsEarnAHundredEachAndTheProfileKeepsTheTotal) {
    // Stored before the components exist, so the first frame already finds 250.
    app->prefs().SetInt(UserConfig::keyUserMoneyValue, 250);
    auto* money = Make("Money")->AddComponent<MoneySystem>();
    Make("Profile")->AddComponent<UserConfig>();
    auto* mover = Make("Mover")->AddComponent<FakeMover>();
    std::vector<int> values, taken;
    auto a = money->MoneyValueChange().Add(
        [&](void*, const MoneyChangeValueArgs& e) { values.push_back(e.Value()); });
    auto b = money->TakeMoneyByEnemyDestroy().Add(
        [&](void*, const TakeMoneyByEnemyDestroyArgs& e) { taken.push_back(e.Value()); });
    Frames(1);
    EXPECT_EQ(values, (std::vector<int>{250})) << "the stored total, raised when it starts";
    // The path mover comes with the track.
    scenes->RaiseLoadComplete();
    // Each knock-off adds 100 to the running total, 250 to 350, 450 and 550. `values` receives
    // that total, while `taken` receives just the 100 gained.
    for (int i = 0; i < 3; ++i) mover->KnockOff();
    EXPECT_EQ(values, (std::vector<int>{250, 350, 450, 550}));
    EXPECT_EQ(taken, (std::vector<int>{100, 100, 100}));
    // The total is already in the store with no level end raised, unlike the coin count, which
    // waits for one.
    EXPECT_EQ(app->prefs().GetInt(UserConfig::keyUserMoneyValue, 0), 550);

    money->SetIsEnabled(false);
    // A fourth knock-off, with the mover still connected: the total must stay at 550 and `taken`
    // at three entries.
    mover->KnockOff();
    EXPECT_EQ(money->Count(), 550);
    EXPECT_EQ(taken.size(), 3u) << "switched off, a knock-off raises nothing";
}

TEST_F(MoneyTest, EveryKnockOffBurstsTheMoneyEffectFromItsStart) {
    auto* money = Make("Money")->AddComponent<MoneySystem>();
    auto* mover = Make("Mover")->AddComponent<FakeMover>();
    auto* fxObject = Make("FX");
    auto* particles = fxObject->AddComponent<render::ParticleSystem>();
    particles->main.playOnAwake = false;
    fxObject->AddComponent<FXSystem>()->FXPlayer_MoneyByEnemy = particles;
    // Together with playOnAwake off, this makes sure the effect is at rest, so that playing later
    // can come only from the knock-off.
    particles->Stop(true);
    Frames(1);
    EXPECT_FALSE(particles->isPlaying());
    (void)money;
    scenes->RaiseLoadComplete();
    mover->KnockOff();
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(MoneyTest, CoinsArePickedUpOnceAndTheCountIsStoredAtTheEndOfTheLevel) {
    // The -5 serves twice: it must read as 0, and it stays recognisable in the store, which shows
    // that pickups alone write nothing.
    app->prefs().SetInt(CoinSystem::keyCoinsCount, -5);
    std::vector<engine::GameObject*> coins;
    for (float z : {0.0f, 6.0f}) {
        auto* go = Make("Coin");
        go->SetLayer(TrackLayers::kCoin);
        go->transform()->SetPosition({0.0f, 0.5f, z});
        auto* trigger = go->AddComponent<physics::SphereCollider>();
        trigger->SetRadius(0.8f);
        // A trigger reports the overlap without pushing back, so the ball keeps its speed and
        // reaches the second coin.
        trigger->SetIsTrigger(true);
        go->AddComponent<Coin>();
        coins.push_back(go);
    }
    // Made after the coins, as in the other coin tests here.
    auto* system = Make("CoinSystem")->AddComponent<CoinSystem>();
    EXPECT_EQ(system->Count(), 0) << "a negative stored count reads as 0";
    std::vector<int> claims;
    auto c =
        system->Claim().Add([&](void*, const CoinClaimArgs& e) { claims.push_back(e.Count()); });

    // The rider's sphere rolls through both along +z.
    NoGravity();
    auto* ball = Make("Sphere");
    ball->SetTag(TrackTags::kPlayer);
    ball->SetLayer(RideLayers::kPlayerSphere);
    // At the coins' own height of 0.5, which it keeps because gravity is off.
    ball->transform()->SetPosition({0.0f, 0.5f, -3.0f});
    ball->AddComponent<physics::SphereCollider>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<physics::Rigidbody>();
    // The radii touch at 0.5 + 0.8 = 1.3 units between centres. From z = -3 at 10 units a second,
    // the first coin is met at z = -1.3 after about 0.17 s and the second at z = 4.7 after about
    // 0.77 s.
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    const engine::Quaternion before = coins[1]->transform()->rotation();
    // The ball is now near z = 2, past the first coin and short of the second, so coins[1] is
    // still waiting and its spin can be checked.
    Seconds(0.5f);
    EXPECT_NE(coins[1]->transform()->rotation(), before) << "a coin spins while it waits";
    Seconds(1.0f);
    // The event carries the running count, not the amount picked up. A coin claimed twice would
    // leave a third entry.
    EXPECT_EQ(claims, (std::vector<int>{1, 2}));
    for (auto* go : coins) EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(app->prefs().GetInt(CoinSystem::keyCoinsCount, 0), -5) << "stored only at the end";
    level->RaiseComplete(LevelArgs(1, 1, false, "Track_01"));
    EXPECT_EQ(app->prefs().GetInt(CoinSystem::keyCoinsCount, 0), 2);
}

TEST_F(MoneyTest, AFailedLevelStoresTheCoinCountToo) {
    app->prefs().SetInt(CoinSystem::keyCoinsCount, 7);
    auto* coin = Make("Coin")->AddComponent<Coin>();
    auto* system = Make("CoinSystem")->AddComponent<CoinSystem>();
    // Raises the coin's own event directly, so no physics is needed: the stored 7 becomes 8.
    coin->Claim().Invoke(coin);
    EXPECT_EQ(system->Count(), 8);
    level->RaiseFail(Vector3(0.0f));
    EXPECT_EQ(app->prefs().GetInt(CoinSystem::keyCoinsCount, 0), 8);
}

TEST_F(MoneyTest, TheInformerShowsTheTotalThenItsShortFormInTheInterfaceLanguage) {
    app->prefs().SetInt(UserConfig::keyUserMoneyValue, 12300);
    auto* texts = Make("Texts")->AddComponent<FakeTexts>();
    texts->language = LanguageId::Russian;
    auto* money = Make("Money")->AddComponent<MoneySystem>();
    Make("Profile")->AddComponent<UserConfig>();
    auto* mover = Make("Mover")->AddComponent<FakeMover>();
    // Lets the stored total load before the display is made, so the informer finds 12300 when it
    // wakes.
    Frames(1);
    auto* display = Make("MoneyDisplay");
    auto* label = Make("MoneyText", display->transform())->AddComponent<ui::Label>();
    // Kept inactive while the informer is added and its fields are set, since it must not wake
    // before it has its label and layer.
    display->SetActive(false);
    auto* informer = display->AddComponent<MoneyInformer>();
    informer->moneyText = label;
    informer->layer = display;
    display->SetActive(true);
    // The first text is neither grouped nor shortened; the short form of 12300 would be "12,3 K".
    EXPECT_EQ(label->Text(), "12300") << "plain digits when shown";
    EXPECT_TRUE(display->activeSelf());
    scenes->RaiseLoadComplete();
    mover->KnockOff();
    // 12300 + 100 = 12400, which is 12.4 thousand, written with the Russian decimal comma.
    EXPECT_EQ(label->Text(), "12,4 K");
    money->SetCount(9999);
    // Below 10000 the number is written in full, grouped by a no-break space (C2 A0 in UTF-8). The
    // literal is split because the hex escape would otherwise swallow the digits after it.
    EXPECT_EQ(label->Text(),
              "9\xC2\xA0"
              "999");
}

TEST_F(MoneyTest, TheCoinCounterFollowsTheCountWhileItsHolderStaysHidden) {
    app->prefs().SetInt(CoinSystem::keyCoinsCount, 41);
    auto* coin = Make("Coin")->AddComponent<Coin>();
    Make("CoinSystem")->AddComponent<CoinSystem>();
    auto* ui = Make("CoinUI");
    // Inactive until both fields are set, as with the money display above.
    ui->SetActive(false);
    auto* holder = Make("CointCounterUI", ui->transform());
    auto* counter = ui->AddComponent<CoinUI>();
    counter->CointCounterUI = holder;
    // The label hangs beside the holder and not under it, so hiding the holder leaves the text's
    // own object active.
    counter->CoinText = Make("CoinText", ui->transform())->AddComponent<ui::Label>();
    ui->SetActive(true);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(counter->CoinText->Text(), "41");
    coin->Claim().Invoke(coin);
    EXPECT_EQ(counter->CoinText->Text(), "42");
}

}  // namespace
}  // namespace fw
