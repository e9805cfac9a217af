// The lobby as a player meets it in the game's main scene: opened by the coordinator once the
// first track is ready, the arrows and the shop by level, the upgrade buttons paid with coins or
// adverts, the unlock and try-now buttons by advert availability, the two tutorials.
#include "screens/lobby_fixture.h"

#include "contracts/progression/i_bicycles_dictionary.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/sprite.h"
#include "platform/ui/view_layout.h"
#include "progression/collection/bicycles_dictionary.h"
#include "progression/improvements/cycle_db.h"
#include "screens/lobby/lobby_view.h"
#include "shell/level/play_controller.h"
#include "shell/profile/wallet.h"

#include <algorithm>
#include <set>
#include <string>

namespace fw {
namespace {

using testing::LobbyTest;

// A null reference counts as not shown. Only the object's own flag is read, so the answer does not
// depend on whether a parent is hidden.
bool Shown(engine::Component* c) {
    return c && c->gameObject()->activeSelf();
}

bool Shown(engine::GameObject* go) {
    return go && go->activeSelf();
}

TEST_F(LobbyTest, TheFirstReadyTrackOpensTheLobbyAndItsShowStepsRunInOrder) {
    BootAtLevel(8);
    ASSERT_TRUE(Lobby()->IsActive());
    EXPECT_FALSE(Loading()->IsActive()) << "the cover goes once the lobby has shown";
    // The in-game display is reduced to the coins, the settings button and the track number.
    const std::vector<std::string> lobbyDisplay{
        "Show",
        "HideAllElements",
        "ShowCoins 1",
        "ShowSettingButton 1",
        "ShowTrack 1",
        "SetTrack 8 0",
        "SetCoins " + std::to_string(engine::FindObjectOfType<Wallet>()->Money())};
    // Must stop the test when it fails, because the range built next would otherwise run past the
    // end of the recorded calls.
    ASSERT_GE(inGame->calls.size(), lobbyDisplay.size());
    // Only the beginning is compared, so calls that follow the opening sequence do not matter.
    EXPECT_EQ(std::vector<std::string>(inGame->calls.begin(),
                                       inGame->calls.begin() + lobbyDisplay.size()),
              lobbyDisplay);
    EXPECT_TRUE(Shown(View()->btnShop.Get()));
    EXPECT_TRUE(Shown(View()->btnScrollLeft.Get()));
    EXPECT_TRUE(Shown(View()->upgradePanelRef.Get()));
    EXPECT_TRUE(View()->IsHintRunning());

    // Play: the race starts, the lobby goes, the display switches to the race.
    int starts = 0;
    // The counter is declared before the connection, so the connection is destroyed first and the
    // handler can never reach a counter that is gone.
    auto* play = engine::FindObjectOfType<PlayController>();
    engine::ScopedConnection c =
        play->StartPlaying().Add([&starts](void*, const LevelArgs&) { ++starts; });
    // Drops the calls made while the lobby opened. The comparison after the tap is then exact: an
    // additional call or another order fails it.
    inGame->calls.clear();
    Tap(View()->btnPlayRef.Get());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(inGame->calls,
              (std::vector<std::string>{"ShowSettingButton 0", "ShowTrack 0", "HideAllElements",
                                        "ShowPlace 1", "ShowRestartButton 1", "ShowSpeedometer 1",
                                        "Show"}));
    // The lobby is not gone at once after the tap; it needs these frames to finish hiding.
    Frames(40);
    EXPECT_FALSE(View()->gameObject()->activeSelf());
    EXPECT_FALSE(View()->IsHintRunning()) << "the hint stops with the lobby";
}

// The lowest level, with 0 stored as finished. The missing arrows alone would not prove that the
// carousel is locked, so the scroll event is tried as well.
TEST_F(LobbyTest, OnLevel1TheLobbyHasNoArrowsShopOrUpgradesAndTheCarouselStays) {
    BootAtLevel(1);
    EXPECT_FALSE(Shown(View()->btnScrollLeft.Get()));
    EXPECT_FALSE(Shown(View()->btnScrollRight.Get()));
    EXPECT_FALSE(Shown(View()->btnShop.Get()));
    EXPECT_FALSE(Shown(View()->upgradePanelRef.Get()));
    EXPECT_TRUE(Shown(View()->tutorialContainerRef.Get()));
    auto* d = engine::FindObjectOfType<BicyclesDictionary>();
    const int before = d->CurrentIndex();
    // The hidden arrow cannot be tapped, so its event is raised directly; the index must stay
    // although the request arrives.
    View()->EventScrollRight.Invoke(View());
    EXPECT_EQ(d->CurrentIndex(), before);
}

TEST_F(LobbyTest, AnArrowMovesTheCarouselByOneHowEverOftenTheLobbyShowedAndClearsTheRedDot) {
    BootAtLevel(8);
    // The dot has to be there at first, or its absence after the tap would prove nothing.
    ASSERT_TRUE(Shown(View()->ButtonsNotifier.Get()));
    // With the boot the lobby is now shown three times. If every showing added another scroll
    // handler, one tap would move the carousel by 3 and log three lines.
    Lobby()->ShowView();
    Lobby()->ShowView();
    WaitForLobby();
    auto* d = engine::FindObjectOfType<BicyclesDictionary>();
    const int before = d->CurrentIndex();
    // Starts after the repeated showings, so it counts only what the tap writes.
    testing::LogCapture log;
    Tap(View()->btnScrollRight.Get());
    EXPECT_EQ(d->CurrentIndex(), before + 1);
    EXPECT_EQ(log.Count("Scroll right"), 1);
    // The stored 1 is what remembers that the dot has been seen.
    EXPECT_EQ(app->prefs().GetInt(LobbyView::keyButtonsNotifier, 0), 1);
    EXPECT_FALSE(Shown(View()->ButtonsNotifier.Get()));
    EXPECT_EQ(Lobby()->DictionarySelectedBicycleType(), d->GetCurrentBicycle().BicycleType);
}

TEST_F(LobbyTest, UpgradesArePaidWithCoinsOnceAndThenOnlyByAWatchedAdvert) {
    // Enough coins that the second upgrade's demand for an advert cannot come from an empty
    // wallet.
    app->prefs().SetInt(Wallet::playerPrefsKey, 100000);
    BootAtLevel(5);
    auto* wallet = engine::FindObjectOfType<Wallet>();
    UpgradeButtonView* handling = View()->upgradePanelRef->GetButton(UpgradeButtonKind::Steering);
    ASSERT_NE(handling, nullptr);
    ASSERT_TRUE(handling->IsEnabled());
    ASSERT_FALSE(handling->RewardedRequired());
    // Price and balance are read before the tap, since buying changes both the button and the
    // wallet.
    const int price = handling->Cost();
    const int coins = wallet->Money();
    Tap(handling->buttonRef.Get());
    EXPECT_EQ(wallet->Money(), coins - price) << "the first upgrade is paid with coins";
    EXPECT_EQ(CycleDB::LoadCycle(CycleId::Default).handling, 1);

    // The second one of the visit needs an advert: a closed one changes nothing...
    ASSERT_TRUE(handling->RewardedRequired());
    // In this mode the advert gives no reward and needs no press on its close button, so plain
    // frames are run in place of WatchAdvert.
    sdk->SetAds(sdk::AdsMode::Close);
    Tap(handling->buttonRef.Get());
    for (int i = 0; i < 120; ++i) Frames(1);
    EXPECT_EQ(CycleDB::LoadCycle(CycleId::Default).handling, 1);
    // The balance is still one price below the start: the refused advert neither charged nor
    // refunded anything.
    EXPECT_EQ(wallet->Money(), coins - price);
    // ...a watched one raises the level and takes no coins.
    sdk->SetAds(sdk::AdsMode::Watch);
    Tap(handling->buttonRef.Get());
    WatchAdvert();
    EXPECT_EQ(CycleDB::LoadCycle(CycleId::Default).handling, 2);
    // Across both upgrades only the first price was taken, while the handling level went from 0 to
    // 2.
    EXPECT_EQ(wallet->Money(), coins - price);
}

TEST_F(LobbyTest, WithTooFewCoinsAnUpgradeNeedsAnAdvertAndWithoutOneCannotBePressed) {
    // Set before the boot because the test compares texts in that language.
    Game::SetSystemLanguageOverride("Chinese (Simplified)");
    app->prefs().SetInt(Wallet::playerPrefsKey, 0);
    BootAtLevel(5);
    UpgradeButtonView* bonus = View()->upgradePanelRef->GetButton(UpgradeButtonKind::ExtraBonus);
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->RewardedRequired());
    EXPECT_EQ(bonus->costRef->Text(), "免费升级");
    // Without an advert to watch the rewarded button cannot be pressed.
    sdk->SetAds(sdk::AdsMode::None);
    // The button is asked to be enabled so that it weighs this again under the new advert mode;
    // the missing advert must win over the request.
    bonus->SetEnable(true);
    EXPECT_FALSE(bonus->IsEnabled());
    EXPECT_FLOAT_EQ(bonus->Alpha(), UpgradeButtonView::kDisabledAlpha);
    // A disabled button is only dimmed and stays active, so Tap accepts it and the press really
    // reaches it.
    Tap(bonus->buttonRef.Get());
    Frames(30);
    EXPECT_EQ(sdk->Overlay().Current(), nullptr) << "no advert asked for";
    EXPECT_EQ(CycleDB::LoadCycle(CycleId::Default).finishBonus, 0);
}

TEST_F(LobbyTest, CostsAreWrittenWithThousandsSeparatorsAndTwoDigits) {
    // Covers both edges of the two-digit rule: 5 is padded to 05, but 0 stays a single digit. The
    // long number needs two separators.
    const std::pair<int, const char*> cases[] = {
        {1500, "1,500"}, {5, "05"}, {0, "0"}, {42, "42"}, {1234567, "1,234,567"}};
    for (const auto& [coins, text] : cases)
        EXPECT_EQ(UpgradeButtonView::FormatCost(coins), text) << coins;
}

TEST_F(LobbyTest, TryNowAndUnlockButtonsFollowTheCatalogueAndTheAdvertsAvailable) {
    Game::SetSystemLanguageOverride("Chinese (Simplified)");
    BootAtLevel(8);
    auto* d = engine::FindObjectOfType<BicyclesDictionary>();
    // A track bicycle not reached yet: the lock and the try-now button.
    d->SelectBicycleByType(CycleId::HighWay);
    // The buttons follow the selected bicycle over some frames, so they are read only after a
    // pause.
    Frames(30);
    EXPECT_TRUE(Shown(View()->lockContainerRef.Get()));
    EXPECT_TRUE(Shown(View()->tryNowContainerRef.Get()));
    EXPECT_FALSE(Shown(View()->rvUnlockContainerRef.Get()));
    EXPECT_FALSE(Shown(View()->tutorialContainerRef.Get()));
    sdk->SetAds(sdk::AdsMode::None);
    // The bicycle stays the same, so it is announced again to make the lobby look at the adverts
    // once more.
    d->RefreshBicycle();
    Frames(30);
    EXPECT_FALSE(Shown(View()->tryNowContainerRef.Get())) << "no advert, no try";
    sdk->SetAds(sdk::AdsMode::Watch);

    // An advert bicycle: its unlock button counts the adverts watched.
    d->SelectBicycleByType(CycleId::V2_BMX);
    Frames(30);
    ASSERT_TRUE(Shown(View()->rvUnlockContainerRef.Get()));
    EXPECT_FALSE(Shown(View()->tryNowContainerRef.Get()));
    // The two texts run in opposite directions: the button counts adverts watched, 0/3 and then
    // 1/3, while the lock label counts those left, 3 and then 2.
    EXPECT_EQ(View()->lblRVUnlockRef->Text(), "解锁0/3");
    EXPECT_EQ(View()->lockLabelRef->Text(), "观看3次广告解锁");
    Tap(View()->btnRVUnlockRef.Get());
    WatchAdvert();
    EXPECT_EQ(View()->lblRVUnlockRef->Text(), "解锁1/3");
    EXPECT_EQ(View()->lockLabelRef->Text(), "观看2次广告解锁");

    // Trying a locked bicycle after an advert starts the race on it.
    d->SelectBicycleByType(CycleId::HighWay);
    Frames(30);
    int starts = 0;
    auto* play = engine::FindObjectOfType<PlayController>();
    engine::ScopedConnection c =
        play->StartPlaying().Add([&starts](void*, const LevelArgs&) { ++starts; });
    Tap(View()->btnTryNowRef.Get());
    WatchAdvert();
    EXPECT_EQ(starts, 1);
    // The try is written down under the bicycle's own key, apart from the adverts watched for the
    // other bicycle.
    EXPECT_EQ(app->prefs().GetInt("bicycleUnlockedRV_HighWay", 0), 1);
}

TEST_F(LobbyTest, PlayOnALockedBicycleLeavesTheLobbyAsItIs) {
    BootAtLevel(8);
    auto* d = engine::FindObjectOfType<BicyclesDictionary>();
    d->SelectBicycleByType(CycleId::HighWay);
    Frames(5);
    // From here on, any recorded call would mean that Play had begun to switch the display.
    inGame->calls.clear();
    Tap(View()->btnPlayRef.Get());
    // As long as the lobby takes to disappear after a successful Play, so a late departure would
    // be noticed as well.
    Frames(40);
    EXPECT_TRUE(Lobby()->IsActive());
    EXPECT_TRUE(inGame->calls.empty());
}

TEST_F(LobbyTest, TheSwipeTutorialPausesTheFirstRideOnceAndTheCloseButtonResumesIt) {
    BootAtLevel(1);
    TutorialView_Swipe* swipe = Lobby()->SwipeTutorial();
    ASSERT_NE(swipe, nullptr);
    EXPECT_FALSE(swipe->IsShowing());
    Tap(View()->btnPlayRef.Get());
    // These 30 frames end before the one-second delay and the 40 after them go past it, which pins
    // the start between the two checks.
    Frames(30);
    EXPECT_FALSE(swipe->IsShowing()) << "it waits a second";
    Frames(40);
    ASSERT_TRUE(swipe->IsShowing());
    // It is there to be seen: on screen, over the ride, with its close button to press.
    ASSERT_NE(swipe->btnClose, nullptr);
    EXPECT_TRUE(swipe->btnClose->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(swipe->btnClose->Widget()->FinalAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), TutorialView_Swipe::kPausedTimeScale);
    // Stored as soon as the tutorial appears, so it counts as shown even if the player never
    // closes it.
    EXPECT_EQ(app->prefs().GetInt(TutorialView_Swipe::keyHasShownSwipeTuTorial, 0), 1);
    // The hand swipes on although the game's time stands still, and the tip picture shows the
    // drag while it swipes right and the turn while it swings back.
    const float x0 = swipe->handTrans->localPosition().x;
    // Looked up once, as only the sprite's picture changes during the swipe, not the sprite
    // object.
    auto* tip = swipe->GetComponent<ui::ViewLayout>()->Find<ui::Sprite>("Tip");
    ASSERT_NE(tip, nullptr);
    Frames(10);
    EXPECT_NE(swipe->handTrans->localPosition().x, x0);
    std::set<std::string> shown;
    // At half a second each way, 70 frames are enough to see the hand move in both directions.
    for (int i = 0; i < 70; ++i) {  // a swipe takes half a second each way
        const float before = swipe->handTrans->localPosition().x;
        Frames(1);
        const float after = swipe->handTrans->localPosition().x;
        // At a turning point the hand may stand still for a frame; without a direction there is no
        // picture to expect.
        if (after == before) continue;
        EXPECT_EQ(tip->SpriteName(), after > before ? "hand" : "steering") << "frame " << i;
        shown.insert(tip->SpriteName());
    }
    // Without this check a hand that only ever moved one way would pass the loop.
    EXPECT_EQ(shown.size(), 2u);
    Tap(swipe->btnClose.Get());
    EXPECT_FALSE(swipe->IsShowing());
    // Closing must give the game its normal speed back, or the ride would stay paused.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LobbyTest, OnLevel2TheFirstSpeedUpgradeIsFreeAndEndsTheUpgradeTutorialForGood) {
    // With no coins and no advert needed, only a truly free upgrade can succeed.
    app->prefs().SetInt(Wallet::playerPrefsKey, 0);
    BootAtLevel(2);
    TutorialView_Upgrade* tutorial = Lobby()->UpgradeTutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsShowing());
    // This is the row's own button, lent to the tutorial and not a copy, so a tap on it goes
    // through the normal upgrade path.
    UpgradeButtonView* speed = tutorial->BorrowedButton();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->Kind(), UpgradeButtonKind::MaxSpeed);
    EXPECT_FALSE(speed->RewardedRequired());
    EXPECT_EQ(speed->Cost(), 0);
    Frames(70);  // lifted above the overlay
    int successes = 0;
    // The signal is static and outlives this lobby, so the scoped connection has to remove the
    // handler when the test ends.
    engine::ScopedConnection c =
        LobbyController::OnUpgradeSuccess().Add([&successes](void*) { ++successes; });
    Tap(speed->buttonRef.Get());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(CycleDB::LoadCycle(CycleId::Default).maxSpeed, 1);
    // A balance still at 0 shows that the upgrade did not push the wallet below zero.
    EXPECT_EQ(engine::FindObjectOfType<Wallet>()->Money(), 0);
    EXPECT_FALSE(tutorial->IsShowing());
    // Having the key at all marks the tutorial as done, whatever value it holds.
    EXPECT_TRUE(app->prefs().HasKey(TutorialView_Upgrade::keyHasShowTuTorial));
    // Back under its old parent, the button is again part of the upgrade row and no longer depends
    // on the closed overlay.
    EXPECT_EQ(speed->transform()->parent(), View()->upgradePanelRef->transform())
        << "the button went back into the row";
}

}  // namespace
}  // namespace fw
