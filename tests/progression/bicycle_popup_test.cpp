// The bicycle popup's decision between the lobby and the special offer, driven on the main scene:
// the remote text, the limiters on the player's progress, the validation of the settings, and
// the offer's candidate.
#include "bicycles_fixture.h"
#include "platform/random.h"

#include <set>

namespace fw {
namespace {

using testing::BicyclesTest;
using testing::LogCapture;

// Track bicycles far ahead keep an offer candidate for every progress the tests use.
std::vector<BicycleUnlock> CatalogueWithCandidates() {
    // The small catalogue's Moto unlocks on track 10, which the longest run below passes at p =
    // 12. Electro at 50 stays ahead of it.
    std::vector<BicycleUnlock> list = testing::SmallCatalogue();
    list.push_back(testing::ByTrack(CycleId::Electro, 50));
    return list;
}

// Replaces the two ways the popup can end with callbacks that write to a list, so that a test can
// read which one was chosen and for which bicycle.
class BicyclePopupTest : public BicyclesTest {
protected:
    // Boots on level 1 (the game session's first track), then plays on to `level` so that the
    // decision runs between tracks.
    void BootBetweenTracks(int level) {
        // The order matters: Boot creates the popup, PlayLevel ends the session's first try, and
        // Hook then sets the callbacks on the popup that exists.
        Boot(1, CatalogueWithCandidates());
        PlayLevel(level);
        Hook();
    }
    void Hook() {
        popup->showLobby = [this] { shown.push_back("lobby"); };
        popup->showSpecialOffer = [this](CycleId id) {
            shown.push_back(std::string("offer ") + std::string(CycleIdName(id)));
        };
    }
    // Writes the fields directly, without the checks that a remote text goes through, so a test
    // can put values out of range in them.
    void Settings(bool atStart, bool between, int start, int betweenFrom, int skipped) {
        popup->IsShowingAtStart = atStart;
        popup->IsShowingBetweenTracks = between;
        popup->TrackIdForShowingAtStart = start;
        popup->TrackIdForShowingBetweenTracks = betweenFrom;
        popup->SkippedAmountBetweenTracks = skipped;
    }
    std::vector<std::string> shown;
};

TEST_F(BicyclePopupTest, TheRemoteTextSetsTheLimitersOfTheOfferBetweenTracks) {
    BootBetweenTracks(2);
    // The fields after PR are the switch at the start, the switch between tracks, the first track
    // for each, and the number of tracks skipped between offers.
    custom->popupSetup = [] { return std::string("PR:1:1:5:3:2"); };
    std::vector<int> offered;
    for (int p = 2; p <= 12; ++p) {
        PlayLevel(p);
        // On the session's first try the start limiter of 5 would decide instead of the one
        // between tracks.
        ASSERT_FALSE(level->IsFirstGameSessionTry());
        shown.clear();
        custom->Execute();
        ASSERT_EQ(shown.size(), 1u);
        // Searching backwards from position 0 can match only there, so this asks whether the text
        // begins with "offer".
        if (shown[0].rfind("offer", 0) == 0) offered.push_back(p);
    }
    // Offers begin at 3 and skip two tracks each time, so every third one has it: 3, 6, 9, 12. At
    // p = 2 the limiter is not reached yet.
    EXPECT_EQ(offered, (std::vector<int>{3, 6, 9, 12}));
    EXPECT_TRUE(popup->IsShowingAtStart);
    EXPECT_EQ(popup->TrackIdForShowingAtStart, 5);
    EXPECT_EQ(popup->SkippedAmountBetweenTracks, 2);
}

TEST_F(BicyclePopupTest, AtTheStartOfASessionTheOfferWaitsForTheStartLimiter) {
    Boot(5, CatalogueWithCandidates());  // the session's first track, p = 5
    Hook();
    ASSERT_TRUE(level->IsFirstGameSessionTry());
    struct Case {
        const char* text;
        bool offer;
    };
    // The limiter is inclusive: at p = 5 a start of 4 or 5 gives the offer and 6 does not. The
    // last text switches the start off, and its low limiter of 1 does not help. The rule between
    // tracks would skip p = 5, being two after 3, so the offers here come from the start rule.
    for (const Case c : {Case{"PR:1:1:4:3:2", true}, Case{"PR:1:1:5:3:2", true},
                         Case{"PR:1:1:6:3:2", false}, Case{"PR:0:1:1:3:2", false}}) {
        SCOPED_TRACE(c.text);
        custom->popupSetup = [&] { return std::string(c.text); };
        shown.clear();
        custom->Execute();
        ASSERT_EQ(shown.size(), 1u);
        // Both words have five letters. The bicycle after "offer" is left out because it is picked
        // at random.
        EXPECT_EQ(shown[0].substr(0, 5), c.offer ? "offer" : "lobby");
    }
}

TEST_F(BicyclePopupTest, ATextThatDoesNotMatchKeepsTheDefaults) {
    BootBetweenTracks(3);
    // Each text breaks one rule: the number of fields, a switch other than a single 0 or 1, more
    // than two digits, a sign, the case of the prefix, or extra characters around it. The text
    // with a line break holds a valid second line, so the match must cover the whole text and not
    // just one line.
    for (const char* text :
         {"", "PR:1:1:5:3", "PR:2:1:5:3:2", "PR:1:1:5:3:200", "pr:1:1:5:3:2", "PR:1:1:5:3:2 ",
          "PR:1:1:-5:3:2", "PR:0:0:1:1:1\nPR:1:1:5:3:2", "PR:1:1:5:3:2:", "PR:01:1:5:3:2",
          "PR:1:1:+5:3:2", "PR:1:1::3:2", " PR:1:1:5:3:2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(custom->ApplySetup(text));
        // Checked after each text, so that a setup applied halfway before its rejection would
        // show.
        EXPECT_TRUE(popup->IsShowingAtStart);
        EXPECT_TRUE(popup->IsShowingBetweenTracks);
        EXPECT_EQ(popup->TrackIdForShowingAtStart, 5);
        EXPECT_EQ(popup->TrackIdForShowingBetweenTracks, 3);
        EXPECT_EQ(popup->SkippedAmountBetweenTracks, 0);
    }
    // Leading zeros are allowed in the numbers, though not in the switches: 07 is read as 7. 99 is
    // the largest value two digits can hold.
    EXPECT_TRUE(custom->ApplySetup("PR:0:1:12:07:99"));
    EXPECT_FALSE(popup->IsShowingAtStart);
    EXPECT_EQ(popup->TrackIdForShowingBetweenTracks, 7);
    EXPECT_EQ(popup->SkippedAmountBetweenTracks, 99);
}

TEST_F(BicyclePopupTest, SettingsOutOfRangeAreAllResetToTheirDefaults) {
    BootBetweenTracks(3);
    struct Case {
        int start, between, skipped;
        bool reset;
    };
    // Both ends of 0 to 99 are valid, as the last row shows. In the other rows a single bad number
    // resets the good ones too.
    for (const Case c : {Case{-1, 3, 0, true}, Case{5, 100, 0, true}, Case{5, 3, 250, true},
                         Case{99, 0, 99, false}}) {
        // Both switches start as false, the opposite of their default, so a true afterwards can
        // come only from the reset.
        Settings(false, false, c.start, c.between, c.skipped);
        popup->ValidateSettings();
        EXPECT_EQ(popup->IsShowingAtStart, c.reset) << "the switches are reset with the numbers";
        EXPECT_EQ(popup->TrackIdForShowingAtStart, c.reset ? 5 : c.start);
        EXPECT_EQ(popup->TrackIdForShowingBetweenTracks, c.reset ? 3 : c.between);
        EXPECT_EQ(popup->SkippedAmountBetweenTracks, c.reset ? 0 : c.skipped);
    }
}

TEST_F(BicyclePopupTest, ARestartThreeDeclinesOrNothingToOfferShowTheLobby) {
    BootBetweenTracks(4);
    EXPECT_TRUE(popup->IsOfferDue()) << "defaults: between tracks from p = 3, nothing skipped";
    LevelController::IsLevelLoadedByRestart = true;
    popup->isLevelLoadedByRestart = [] { return LevelController::IsLevelLoadedByRestart; };
    EXPECT_FALSE(popup->IsOfferDue());
    // Cleared before the next check, or the restart would go on hiding the offer and the declines
    // would prove nothing.
    LevelController::IsLevelLoadedByRestart = false;
    popup->isTrippleCancelled = [] { return true; };
    EXPECT_FALSE(popup->IsOfferDue());
    // Removing the callback leaves the lack of candidates as the only cause for the final false.
    popup->isTrippleCancelled = {};
    // A trial mark is enough to take a bicycle out of the offer, whatever its own unlock path is.
    for (CycleId id : {CycleId::Moto, CycleId::Electro, CycleId::Square}) {
        dictionary->SelectBicycleByType(id);
        dictionary->UnlockCurrentBicycle();
    }
    EXPECT_FALSE(dictionary->HasLockedBicycleForPromo());
    EXPECT_FALSE(popup->IsOfferDue());
}

TEST_F(BicyclePopupTest, TheDebugSwitchesForceOrSuppressTheOffer) {
    BootBetweenTracks(2);
    // With both switches off no limiter can make the offer due, so the true below comes from the
    // debug switch alone.
    Settings(false, false, 5, 3, 0);
    DebugPanel::IsShowSpecialOffer = true;
    EXPECT_TRUE(popup->IsOfferDue());
    DebugPanel::IsUnlockAllBicycles = true;
    EXPECT_FALSE(popup->IsOfferDue()) << "both on: the lobby between tracks";
    DebugPanel::IsShowSpecialOffer = false;
    EXPECT_FALSE(popup->IsOfferDue());
}

TEST_F(BicyclePopupTest, TheOfferShowsAnUntriedLockedTrackOrExchangeBicycle) {
    BootBetweenTracks(4);
    dictionary->SelectBicycleByType(CycleId::MTB);
    // Moto is tried; BigWheel is an advert bicycle; Default and MTB are unlocked.
    Prefs().SetInt("bicycleUnlockedRV_Moto", 1);
    std::set<std::string> offered;
    // The seeds are fixed, so the picks repeat from run to run. Comparing the whole set shows both
    // that each candidate turns up and that no other bicycle does.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        shown.clear();
        popup->Execute();
        ASSERT_EQ(shown.size(), 1u);
        offered.insert(shown[0]);
    }
    EXPECT_EQ(offered, (std::set<std::string>{"offer Square", "offer Electro"}));
    EXPECT_EQ(dictionary->BicycleTypeAtTrackStart(), CycleId::MTB)
        << "kept so that declining the offer can restore it";
}

TEST_F(BicyclePopupTest, WithOnlyAdvertBicyclesLeftTheErrorIsLoggedAndTheLobbyShown) {
    Boot(1, {testing::ByTrack(CycleId::Default, 0), testing::ByAdverts(CycleId::BigWheel, 3),
             testing::ByTrack(CycleId::MTB, 3)});
    Hook();
    // MTB is still locked on level 1. Marking it as tried leaves only BigWheel, which unlocks by
    // adverts and is no candidate.
    dictionary->SelectBicycleByType(CycleId::MTB);
    dictionary->UnlockCurrentBicycle();
    // BigWheel's track (0) is below the next level, but DebugPanel forces the offer.
    DebugPanel::IsShowSpecialOffer = true;
    LogCapture log;
    popup->Execute();
    // The Russian text says that no bicycle was found for the offer although by the logic there
    // should be one.
    EXPECT_TRUE(
        log.Contains("Не найден разлоченный залоченный велосипед, хотя по логике он "
                     "должен быть."));
    EXPECT_EQ(shown, std::vector<std::string>{"lobby"});
}

}  // namespace
}  // namespace fw
