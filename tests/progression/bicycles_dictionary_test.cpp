// The bicycle catalogue driven in the main scene: the three unlock paths and their stored keys,
// the one-race trial, the carousel, the stored selection and the special offer's candidates.
#include "bicycles_fixture.h"
#include "platform/prefs.h"

namespace fw {
namespace {

using testing::BicyclesTest;
using testing::LogCapture;

// The indices follow the small catalogue: 0 Default, 1 MTB on track 3, 2 BigWheel by adverts, 3
// Square by code, 4 Moto on track 10. Reaching the track is enough, so level 3 already unlocks
// MTB.
TEST_F(BicyclesTest, TrackBicyclesUnlockWhenTheLevelReachesTheirTrack) {
    struct Case {
        int level;
        bool mtb;
        bool moto;
    };
    for (const Case c : {Case{2, false, false}, Case{3, true, false}, Case{10, true, true}}) {
        SCOPED_TRACE(c.level);
        // The first case boots the game and the later ones play on in it, so the unlocks are seen
        // to follow the level without a restart.
        if (!scenes)
            Boot(c.level);
        else
            PlayLevel(c.level);
        const auto& list = dictionary->GetBicyclesList();
        EXPECT_TRUE(dictionary->IsBicycleUnlock(list[0])) << "Default is always unlocked";
        EXPECT_EQ(dictionary->IsBicycleUnlock(list[1]), c.mtb);
        EXPECT_EQ(dictionary->IsBicycleUnlock(list[4]), c.moto);
    }
}

TEST_F(BicyclesTest, AnAdvertBicycleUnlocksWithItsThirdSuccessfulAdvert) {
    Boot();
    const BicycleUnlock bigWheel = dictionary->GetBicyclesList()[2];
    // The result is true only for the advert that completes the unlock, the third here. The two
    // before it are counted and return false.
    EXPECT_FALSE(dictionary->AddUnlockRVTime(bigWheel));
    EXPECT_FALSE(dictionary->AddUnlockRVTime(bigWheel));
    EXPECT_FALSE(dictionary->IsBicycleUnlock(bigWheel)) << "two adverts of three";
    // The fallback of -1 tells a missing key from a stored count of 0.
    EXPECT_EQ(Prefs().GetInt("RVUnlockBigWheel", -1), 2) << "the key has no separator";
    EXPECT_TRUE(dictionary->AddUnlockRVTime(bigWheel));
    EXPECT_TRUE(dictionary->IsBicycleUnlock(bigWheel));
    EXPECT_EQ(dictionary->GetUnlockRVTime(bigWheel), 3);
    // Adverts count only for advert bicycles.
    EXPECT_FALSE(dictionary->AddUnlockRVTime(dictionary->GetBicyclesList()[1]));
    // A refused bicycle leaves no key behind.
    EXPECT_FALSE(Prefs().HasKey("RVUnlockMTB"));
}

TEST_F(BicyclesTest, ExchangeUnlocksStoreOneFragmentPerBicycle) {
    std::vector<BicycleUnlock> list = testing::SmallCatalogue();
    list.push_back(testing::ByCode(CycleId::Electro, "E-22"));
    // Electro is appended to the five entries of the small catalogue, so its index is 5.
    Boot(5, list);
    const BicycleUnlock square = dictionary->GetBicyclesList()[3];
    const BicycleUnlock electro = dictionary->GetBicyclesList()[5];
    EXPECT_FALSE(dictionary->IsBicycleUnlock(square));
    EXPECT_FALSE(dictionary->UnlockExchangeTypeBicycle(dictionary->GetBicyclesList()[1]))
        << "only exchange bicycles unlock by code";
    EXPECT_TRUE(dictionary->UnlockExchangeTypeBicycle(square));
    EXPECT_EQ(Prefs().GetString("ExchangeUnlock"), "/Square/");
    EXPECT_TRUE(dictionary->IsBicycleUnlock(square));
    EXPECT_FALSE(dictionary->IsBicycleUnlock(electro));
    EXPECT_TRUE(dictionary->UnlockExchangeTypeBicycle(electro));
    // Each fragment brings both of its slashes, hence the double one in the middle. Adding a
    // fragment keeps the earlier ones, so Square stays unlocked.
    EXPECT_EQ(Prefs().GetString("ExchangeUnlock"), "/Square//Electro/");
    EXPECT_TRUE(dictionary->IsBicycleUnlock(square));
    EXPECT_TRUE(dictionary->IsBicycleUnlock(electro));
}

TEST_F(BicyclesTest, AnExchangeFragmentMatchesOnlyItsOwnName) {
    // "Noramal_cycle_1" is the start of "Noramal_cycle_12"; the slashes keep them apart.
    Boot(5, {testing::ByTrack(CycleId::Default, 0), testing::ByCode(CycleId::Noramal_cycle_1, "a"),
             testing::ByCode(CycleId::Noramal_cycle_12, "b")});
    // The longer name is the one unlocked, since that is the case where a search for the bare
    // shorter name would match by mistake. With its closing slash, "/Noramal_cycle_1/" does not
    // occur in "/Noramal_cycle_12/".
    dictionary->UnlockExchangeTypeBicycle(dictionary->GetBicyclesList()[2]);
    EXPECT_TRUE(dictionary->IsBicycleUnlock(dictionary->GetBicyclesList()[2]));
    EXPECT_FALSE(dictionary->IsBicycleUnlock(dictionary->GetBicyclesList()[1]));
}

TEST_F(BicyclesTest, ATrialAllowsOneRaceOnALockedBicycleAndIsNeverStored) {
    Boot(5);
    dictionary->SelectBicycleByType(CycleId::Moto);
    EXPECT_FALSE(dictionary->IsCurrentBicycleCanPlay());
    int starts = 0;
    // Counts the races really announced, so that a refused TryPlay is checked by its effect as
    // well as by its result.
    engine::ScopedConnection c =
        play->StartPlaying().Add([&](void*, const LevelArgs&) { ++starts; });
    EXPECT_FALSE(play->TryPlay()) << "a locked bicycle cannot start a race";
    EXPECT_EQ(starts, 0);

    // This gives permission for a race and stores a mark that the bicycle was tried, while the
    // unlock by track stays false. That difference is what keeps the bicycle out of the profile
    // when the race starts.
    dictionary->UnlockCurrentBicycle();
    EXPECT_EQ(Prefs().GetInt("bicycleUnlockedRV_Moto", -1), 1);
    EXPECT_TRUE(dictionary->IsCurrentBicycleCanPlay());
    EXPECT_FALSE(dictionary->IsCurrentBicycleUnlockedByTrack());
    EXPECT_TRUE(play->TryPlay());
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(Prefs().HasKey(UserConfig::keyBicycleType)) << "a trial is not the profile's";
    EXPECT_EQ(profile->BicycleType(), 0);

    // Reinitialize takes back the permission but keeps the stored mark, so the bicycle still
    // counts as tried when offer candidates are chosen.
    dictionary->Reinitialize();
    EXPECT_FALSE(dictionary->IsCurrentBicycleCanPlay()) << "the next lobby visit ends the trial";
    EXPECT_EQ(dictionary->GetTypesUnlockedByRV(), std::vector<CycleId>{CycleId::Moto});
}

TEST_F(BicyclesTest, ARaceOnAnUnlockedBicycleStoresItAsTheProfilesBicycle) {
    Boot(5);
    dictionary->SelectBicycleByType(CycleId::MTB);
    EXPECT_TRUE(play->TryPlay());
    // The stored value is the type's number and not its place in the catalogue, unlike
    // "currentIndex".
    EXPECT_EQ(Prefs().GetInt(UserConfig::keyBicycleType, -1), static_cast<int>(CycleId::MTB));
    EXPECT_EQ(profile->BicycleType(), static_cast<int>(CycleId::MTB));
}

TEST_F(BicyclesTest, TheCarouselWrapsRoundBothEnds) {
    Boot(5);
    RecordSelections();
    // The first step goes back from index 0, which must lead to the last entry, index 4, and not
    // to -1.
    dictionary->SelectPreviousBicycle();
    EXPECT_EQ(Current(), CycleId::Moto) << "before the first comes the last";
    dictionary->SelectNextBicycle();
    EXPECT_EQ(Current(), CycleId::Default) << "after the last comes the first";
    dictionary->SelectNextBicycle();
    EXPECT_EQ(Current(), CycleId::MTB);
    // Each step announces the new bicycle with its state. A locked one can be looked at in the
    // carousel like the others.
    EXPECT_EQ(selections,
              (std::vector<std::string>{"Moto locked", "Default unlocked", "MTB unlocked"}));
}

TEST_F(BicyclesTest, OnLevelOneTheCarouselStaysButStillAnnounces) {
    Boot(1);
    RecordSelections();
    // Each call raises its announcement although nothing moves, so listeners hear about Default
    // twice.
    dictionary->SelectNextBicycle();
    dictionary->SelectPreviousBicycle();
    EXPECT_EQ(Current(), CycleId::Default);
    EXPECT_EQ(selections, (std::vector<std::string>{"Default unlocked", "Default unlocked"}));
    // SwitchToBicycle keeps to the level 1 limit as the carousel does, while SelectBicycleByType
    // goes past it.
    dictionary->SwitchToBicycle(dictionary->GetBicyclesList()[1]);
    EXPECT_EQ(Current(), CycleId::Default) << "no switch on level 1";
    dictionary->SelectBicycleByType(CycleId::Square);
    EXPECT_EQ(Current(), CycleId::Square) << "selection by type works on level 1 too";
}

TEST_F(BicyclesTest, SelectingATypeOutsideTheCatalogueChangesAndRaisesNothing) {
    Boot(5);
    dictionary->SelectBicycleByType(CycleId::MTB);
    // Recording starts after the first selection, so an empty list means that the unknown type
    // raised nothing.
    RecordSelections();
    dictionary->SelectBicycleByType(CycleId::Concept_Cycle_25);
    EXPECT_EQ(Current(), CycleId::MTB);
    EXPECT_TRUE(selections.empty());
}

TEST_F(BicyclesTest, OnlyAnUnlockedSelectionIsStoredAndARestartShowsIt) {
    Boot(5);
    dictionary->SelectNextBicycle();  // MTB, unlocked on track 5
    // Here the index in the catalogue is stored, and MTB is entry 1. The two steps after it move
    // the selection without touching the key, and so the restart returns to MTB and not to Square.
    EXPECT_EQ(Prefs().GetInt("currentIndex", -1), 1);
    dictionary->SelectNextBicycle();  // BigWheel, locked
    dictionary->SelectNextBicycle();  // Square, locked
    EXPECT_EQ(Current(), CycleId::Square);
    EXPECT_EQ(Prefs().GetInt("currentIndex", -1), 1) << "a locked bicycle is never stored";
    RestartGame();
    EXPECT_EQ(Current(), CycleId::MTB);
    EXPECT_EQ(dictionary->CurrentIndex(), 1);
}

TEST_F(BicyclesTest, AStoredIndexOutsideTheCatalogueFallsBackToTheFirstUnlockedEntry) {
    // One value below the range and two above it. The catalogue booted here has three entries, so
    // valid indices are 0 to 2.
    for (int stored : {-1, 5, 1 << 30}) {
        SCOPED_TRACE(stored);
        // The index is read while the game starts, so it has to be stored before Boot or
        // RestartGame. The log is captured before them for the same reason.
        Prefs().SetInt("currentIndex", stored);
        LogCapture log;
        if (!scenes) {
            // A catalogue whose first entry is locked shows the fall-back is not just index 0.
            Boot(5, {testing::ByTrack(CycleId::Moto, 10), testing::ByTrack(CycleId::MTB, 3),
                     testing::ByTrack(CycleId::Default, 0)});
        } else {
            RestartGame();
        }
        EXPECT_EQ(Current(), CycleId::MTB);
        EXPECT_TRUE(dictionary->IsCurrentBicycleCanPlay());
        EXPECT_TRUE(log.Contains("outside the catalogue"));
    }
}

TEST_F(BicyclesTest, ReinitializeReportsAProfileBicycleMissingFromTheCatalogue) {
    // Stored before Boot so that the profile loads with a type the catalogue lacks.
    Prefs().SetInt(UserConfig::keyBicycleType, static_cast<int>(CycleId::Concept_Cycle_25));
    Boot(5);
    // Capturing after Boot ties the message to the Reinitialize call below. The Russian text says
    // that no bicycle of this type was found in the dictionary.
    LogCapture log;
    RecordSelections();
    dictionary->Reinitialize();
    EXPECT_TRUE(log.Contains("В словаре не найден велосипед с типом: Concept_Cycle_25"));
    EXPECT_EQ(selections, std::vector<std::string>{"Default unlocked"})
        << "the selection stays and is announced";
}

TEST_F(BicyclesTest, AnEmptyCatalogueIsReportedAndPlaysNothingOdd) {
    // The empty catalogue is reported during Boot, so the capture must already be running. The
    // Russian message says that BicyclesConfig is empty.
    LogCapture log;
    Boot(5, {});
    EXPECT_TRUE(log.Contains("BicyclesConfig пуст"));
    // With no entries there is no index to wrap to, so each of these calls has to cope with a list
    // of size 0. The current type then reads as Default.
    dictionary->SelectNextBicycle();
    dictionary->SelectPreviousBicycle();
    dictionary->Reinitialize();
    EXPECT_EQ(Current(), CycleId::Default);
}

TEST_F(BicyclesTest, OfferCandidatesAreUntriedLaterTrackOrLockedExchangeBicycles) {
    // Finished level 9: Moto (track 10) is a candidate until it is tried, Square until it is
    // unlocked by code; MTB (track 3) never.
    Boot(10);
    EXPECT_TRUE(dictionary->HasLockedBicycleForPromo());
    dictionary->SelectBicycleByType(CycleId::Moto);
    // The trial mark alone ends Moto's candidacy; Square needs the real unlock by code in this
    // test.
    dictionary->UnlockCurrentBicycle();
    EXPECT_TRUE(dictionary->HasLockedBicycleForPromo()) << "Square is still locked";
    dictionary->UnlockExchangeTypeBicycle(dictionary->GetBicyclesList()[3]);
    EXPECT_FALSE(dictionary->HasLockedBicycleForPromo());
    // BigWheel has had no adverts here and is still locked, yet it counts in neither of the two
    // queries.
    EXPECT_FALSE(dictionary->HasLockedBicycle());
}

TEST_F(BicyclesTest, WhenEveryCandidateIsTriedTheTrialMarksStartOver) {
    // Both marks are stored before Boot because the check for a used-up list runs during the
    // start. Moto and Square are the only candidates, so with both tried the marks are cleared.
    Prefs().SetInt("bicycleUnlockedRV_Moto", 1);
    Prefs().SetInt("bicycleUnlockedRV_Square", 1);
    Boot(10);
    EXPECT_TRUE(dictionary->GetTypesUnlockedByRV().empty());
    EXPECT_EQ(Prefs().GetInt("bicycleUnlockedRV_Moto", -1), 0);
    // This type is not in the catalogue, so the reset covers more than the catalogue's entries.
    // The fallback of -1 shows that a 0 was really written.
    EXPECT_EQ(Prefs().GetInt("bicycleUnlockedRV_Concept_Cycle_25", -1), 0)
        << "the reset writes 0 for every type";
    EXPECT_TRUE(dictionary->HasLockedBicycleForPromo());
}

TEST_F(BicyclesTest, TheNewBicycleOfALevelIsTheOneUnlockingOnIt) {
    Boot(3);
    // Asserted first, because the next line reads through the optional.
    ASSERT_TRUE(store->HasNewUnlockBicycleWithCurrentLevel().has_value());
    EXPECT_EQ(store->HasNewUnlockBicycleWithCurrentLevel()->BicycleType, CycleId::MTB);
    PlayLevel(4);
    // MTB remains unlocked on level 4, but only the level equal to its track reports it as new.
    EXPECT_FALSE(store->HasNewUnlockBicycleWithCurrentLevel().has_value());
}

TEST_F(BicyclesTest, TheDebugSwitchUnlocksEveryBicycle) {
    Boot(1);
    // Set after Boot, so the switch must be read at each query and not once at the start. On level
    // 1 the list holds locked bicycles of all three kinds: track, advert and exchange.
    DebugPanel::IsUnlockAllBicycles = true;
    for (const BicycleUnlock& e : dictionary->GetBicyclesList())
        EXPECT_TRUE(dictionary->IsBicycleUnlock(e)) << CycleIdName(e.BicycleType);
}

}  // namespace
}  // namespace fw
