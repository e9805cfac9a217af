// The upgrade showcase and sales driven through the real store, controller, catalogue and wallet
// of the main scene: what the lobby is told an upgrade costs, what a sale stores, and how the
// stored levels come back after a restart.
#include "bicycles_fixture.h"
#include "contracts/feedback/i_audio_mrg.h"
#include "platform/prefs.h"
#include "progression/improvements/cycle_config_db.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace fw {
namespace {

using testing::BicyclesTest;

// Plays the lobby's part against the real services: select a bicycle, read the showcase, pay,
// sell, then check the stored levels. Selection goes through the dictionary, the store's showcase
// follows it, and a sale on the store raises a level that CycleDB saves and the controller turns
// into an effect. Payment and sale are separate steps, so a test can sell without coins, as after
// an advert. Boot has to come first, since it creates the services the helpers use.
class ImprovementsStoreTest : public BicyclesTest {
protected:
    // Pays a coin upgrade the way the lobby does: asks the price again, spends it, then sells.
    bool BuyWithCoins(ImprovementType kind) {
        // The price comes from the controller, since the showcase gives 0 when the wallet is
        // short. A failed look-up or payment returns false before the sale, so no level changes. A
        // price of 0 goes through with an empty wallet.
        int price = 0, grade = 0;
        if (!controller->TryGetNextImprovementsGradePrice(store->GetCurrentBicycleId(), kind, price,
                                                          grade))
            return false;
        if (!wallet->SpendMoney(price)) return false;
        Sell(kind);
        return true;
    }
    // Takes no payment: the store's calls raise the level and leave the wallet alone, so this
    // alone stands for an upgrade paid by an advert.
    void Sell(ImprovementType kind) {
        switch (kind) {
            case ImprovementType::Speed:
                store->GetSpeedImprovement();
                break;
            case ImprovementType::Handling:
                store->GetHandlingImprovement();
                break;
            case ImprovementType::FinishBonus:
                store->GetFinishBonusImprovement();
                break;
        }
    }
    CycleModel Levels(CycleId id) { return CycleDB::LoadCycle(id); }
    const ImprovementsStoreShowCase& Show() { return store->Showcase(); }
};

TEST_F(ImprovementsStoreTest, ANewPlayersFirstSpeedUpgradeIsFreeAndNeedsNoAdvert) {
    Boot(5);
    // No bicycle is picked by hand here, so the current one, Default, is announced again before
    // the showcase is read.
    dictionary->Reinitialize();
    const Improvement& speed = Show().speed;
    EXPECT_TRUE(speed.IsAvailable);
    EXPECT_EQ(speed.GradeLevel, 1);
    EXPECT_EQ(speed.Price, 0);
    EXPECT_FALSE(speed.RewardedRequired) << "even with an empty wallet";
    EXPECT_TRUE(BuyWithCoins(ImprovementType::Speed));
    EXPECT_EQ(Levels(CycleId::Default).maxSpeed, 1);
    EXPECT_EQ(wallet->Money(), 0);
}

TEST_F(ImprovementsStoreTest, EveryBicyclesFirstSpeedUpgradeCostsNoCoins) {
    Boot(5);
    wallet->AddMoney(100);
    dictionary->SelectBicycleByType(CycleId::MTB);
    // The table asks 50 for the first speed level, but the showcase and the controller both give
    // 0, so the 100 coins are still there after the purchase.
    EXPECT_EQ(Show().speed.Price, 0);
    EXPECT_FALSE(Show().speed.RewardedRequired);
    EXPECT_EQ(Show().handling.Price, 40) << "the other kinds charge their table's price";
    EXPECT_TRUE(BuyWithCoins(ImprovementType::Speed));
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_EQ(Levels(CycleId::MTB).maxSpeed, 1);
}

TEST_F(ImprovementsStoreTest, ShortOfCoinsTheUpgradeIsPaidByAnAdvert) {
    Boot(5);
    wallet->AddMoney(30);
    dictionary->SelectBicycleByType(CycleId::MTB);
    const Improvement& handling = Show().handling;
    EXPECT_TRUE(handling.IsAvailable);
    // Here 0 doesn't mean free: RewardedRequired tells this case from the free first speed
    // upgrade, which has the same price and no advert.
    EXPECT_EQ(handling.Price, 0);
    EXPECT_TRUE(handling.RewardedRequired);
    // The controller still asks 40, so SpendMoney refuses and the 30 coins stay.
    EXPECT_FALSE(BuyWithCoins(ImprovementType::Handling)) << "the wallet holds 30 of 40";
    Sell(ImprovementType::Handling);  // after the advert succeeded
    EXPECT_EQ(Levels(CycleId::MTB).handling, 1);
    EXPECT_EQ(wallet->Money(), 30);
}

TEST_F(ImprovementsStoreTest, ASecondUpgradeOfAKindInOneVisitNeedsAnAdvertUntilTheBicycleChanges) {
    Boot(5);
    wallet->AddMoney(1000);
    dictionary->SelectBicycleByType(CycleId::MTB);
    EXPECT_TRUE(BuyWithCoins(ImprovementType::Handling));
    // 960 coins are left and the next level costs 70, so the advert is asked for because of the
    // earlier purchase in this visit. Unlike the case of too few coins, the price isn't set to 0.
    EXPECT_TRUE(Show().handling.RewardedRequired) << "enough coins, but the second of the visit";
    EXPECT_EQ(Show().handling.Price, 70) << "the price stays, the lobby shows none";
    EXPECT_FALSE(Show().finishBonus.RewardedRequired) << "the other kinds are untouched";
    // Going to another bicycle and back starts a new visit. The level bought before is kept, so
    // the next grade is 2.
    dictionary->SelectBicycleByType(CycleId::Default);
    dictionary->SelectBicycleByType(CycleId::MTB);
    EXPECT_FALSE(Show().handling.RewardedRequired);
    EXPECT_EQ(Show().handling.GradeLevel, 2);
    EXPECT_TRUE(BuyWithCoins(ImprovementType::Handling));
    EXPECT_EQ(wallet->Money(), 1000 - 40 - 70);
}

TEST_F(ImprovementsStoreTest, ALockedBicycleShowsNoUpgradeAvailable) {
    Boot(5);
    wallet->AddMoney(1000);
    // Moto opens at track 10 and the level is 5. The 1000 coins rule out a short wallet as the
    // reason.
    dictionary->SelectBicycleByType(CycleId::Moto);
    EXPECT_FALSE(Show().speed.IsAvailable);
    EXPECT_FALSE(Show().handling.IsAvailable);
    EXPECT_FALSE(Show().finishBonus.IsAvailable);
}

TEST_F(ImprovementsStoreTest, BuyingPastTheTablesEndKeepsTheLastPriceAndEffect) {
    Boot(5);
    wallet->AddMoney(10000);
    dictionary->SelectBicycleByType(CycleId::MTB);
    std::vector<int> prices;
    for (int i = 0; i < 5; ++i) {
        int price = 0, grade = 0;
        ASSERT_TRUE(controller->TryGetNextImprovementsGradePrice(
            CycleId::MTB, ImprovementType::FinishBonus, price, grade));
        // The grade goes on counting while the price stops at the table's last row: grade 1 costs
        // 60, grade 2 costs 90, and grades 3 to 5 have no row of their own and cost 90 again.
        EXPECT_EQ(grade, i + 1);
        prices.push_back(price);
        dictionary->RefreshBicycle();  // a new visit each time, so coins are accepted
        ASSERT_TRUE(BuyWithCoins(ImprovementType::FinishBonus));
    }
    EXPECT_EQ(prices, (std::vector<int>{60, 90, 90, 90, 90}));
    EXPECT_EQ(Levels(CycleId::MTB).finishBonus, 5) << "the stored level keeps counting";
    // Level 5 is past the last row, index 2, so the rate stays at that row's 0.2.
    EXPECT_FLOAT_EQ(controller->GetFinishBonusRate(CycleId::MTB), 0.2f);
}

TEST_F(ImprovementsStoreTest, ASaleRaisesTheEffectEventOfItsKindOnly) {
    Boot(5);
    int speed = 0, finish = 0;
    // The connections are declared after the counters and so end before them, which keeps the
    // captured references valid for as long as a handler can run.
    engine::ScopedConnection a = controller->UpdateImprovementSpeed().Add([&](void*) { ++speed; });
    engine::ScopedConnection b =
        controller->UpdateImprovementFinishBonus().Add([&](void*) { ++finish; });
    dictionary->Reinitialize();
    Sell(ImprovementType::Speed);
    Sell(ImprovementType::Handling);
    Sell(ImprovementType::FinishBonus);
    // Three sales give one call each, so the handling sale raises neither event, and neither does
    // the Reinitialize before them.
    EXPECT_EQ(speed, 1);
    EXPECT_EQ(finish, 1);
    EXPECT_FLOAT_EQ(controller->GetMaxSpeedBonus(CycleId::Default), 0.005f);
    EXPECT_FLOAT_EQ(controller->GetFinishBonusRate(CycleId::Default), 0.1f);
    for (ImprovementType kind :
         {ImprovementType::Speed, ImprovementType::Handling, ImprovementType::FinishBonus})
        EXPECT_EQ(controller->GetImprovementLevel(CycleId::Default, kind), 1)
            << ImprovementKindWord(kind);
}

// Hears what the sound player is asked to play.
class HeardSounds : public IAudioMrg {
public:
    // Names are kept in call order with repeats, so two sales must leave two entries.
    std::vector<std::string> played;
    void PlaySound(const std::string& name, bool) override { played.push_back(name); }
    void StopSound(const std::string&) override {}
    bool IsPlaying(const std::string&) const override { return false; }
    void PlayBgm() override {}
    void MuteSound() override {}
    void UnMuteSound() override {}
    void StopAllSound() override {}
    void PhoneShock() override {}
    void ToggleSound(bool) override {}
    void ToggleVibrate(bool) override {}
};

TEST_F(ImprovementsStoreTest, EveryBoughtUpgradeIsHeard) {
    Boot(5);
    HeardSounds sounds;
    // Put in place after Boot, so sounds from loading the scene aren't counted. It points to a
    // local object and must be cleared before the test body ends, or the teardown could still
    // reach a destroyed player.
    IAudioMrg::Instance() = &sounds;
    dictionary->Reinitialize();
    Sell(ImprovementType::Speed);
    Sell(ImprovementType::FinishBonus);
    IAudioMrg::Instance() = nullptr;
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"upgrade", "upgrade"}));
}

TEST_F(ImprovementsStoreTest, LevelsSurviveARestartInTheStoredFormat) {
    Boot(5);
    wallet->AddMoney(1000);
    dictionary->SelectBicycleByType(CycleId::MTB);
    // The store is called directly, with no payment, to reach speed 2 and handling 1.
    store->GetSpeedImprovement();
    store->GetSpeedImprovement();
    store->GetHandlingImprovement();
    // The whole text is compared, so a changed member name, order or spacing fails here, as it
    // would no longer match the format of existing saves.
    EXPECT_EQ(Prefs().GetString("MTB"),
              R"({"id":1,"maxSpeed":2,"finishBonus":0,"handling":1,"isLocked":false})");
    // The restart empties CycleDB's cache, so the levels below have to come from the prefs text.
    RestartGame();
    const CycleModel mtb = Levels(CycleId::MTB);
    EXPECT_EQ(mtb.maxSpeed, 2);
    EXPECT_EQ(mtb.handling, 1);
    EXPECT_EQ(mtb.finishBonus, 0);
    EXPECT_EQ(Levels(CycleId::Default).maxSpeed, 0);
}

TEST_F(ImprovementsStoreTest, ResetWritesFreshRecordsForEveryBicycle) {
    Boot(5);
    dictionary->SelectBicycleByType(CycleId::MTB);
    // Gives MTB a level to lose, so the reset has to overwrite a record and not just create
    // missing ones.
    store->GetSpeedImprovement();
    controller->ResetCycleDB();
    // Goes through all ids, including those that aren't in the small catalogue. The doubled braces
    // in the format text are fmt's way to write a single one.
    for (CycleId id : AllCycleIds())
        EXPECT_EQ(
            Prefs().GetString(std::string(CycleIdName(id))),
            fmt::format(R"({{"id":{},"maxSpeed":0,"finishBonus":0,"handling":0,"isLocked":false}})",
                        static_cast<int>(id)));
}

TEST_F(ImprovementsStoreTest, ABicycleWithoutATableOffersNothingAndHasNoEffect) {
    Boot(5);
    wallet->AddMoney(1000);
    // The empty table replaces MTB's before the selection, so the showcase is worked out from it.
    CycleConfigDB::Add(CycleId::MTB, {});
    dictionary->SelectBicycleByType(CycleId::MTB);
    // The casts give the three entries one pointer type, which the braced list needs to be
    // deduced.
    for (const Improvement* e : {static_cast<const Improvement*>(&Show().speed),
                                 static_cast<const Improvement*>(&Show().handling),
                                 static_cast<const Improvement*>(&Show().finishBonus)}) {
        EXPECT_FALSE(e->IsAvailable);
        // A grade of -1 marks that there is no next upgrade; a price of 0 alone would look like a
        // free one.
        EXPECT_EQ(e->GradeLevel, -1);
        EXPECT_EQ(e->Price, 0);
    }
    EXPECT_EQ(controller->GetMaxSpeedBonus(CycleId::MTB), 0.0f);
}

}  // namespace
}  // namespace fw
