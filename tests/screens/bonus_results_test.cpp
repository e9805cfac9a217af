// The result screens of a bonus track in the real main scene: what the win screen pays for no
// thanks and for a claim (watched or closed early) at the multiplier its layout's counter shows,
// the fail screen's continue that gives the bonus track up, the buttons' timing, and the revive
// that falls back to continuing.
#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "screens/bonus_results/bonus_debreifing_controller.h"
#include "screens/bonus_results/bonus_fail_controller.h"
#include "screens/coordinator/ui_coordinator.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/results/bonus_track_controller.h"
#include "screens/rewards/flying_coins_controller.h"
#include "screens/rewards/increase_counter.h"
#include "testkit/screen_fakes.h"
#include "testkit/startup_fixture.h"

#include <cmath>
#include <string>

namespace fw {
namespace {

using testing::FakeAds;

class BonusScreensTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        BootMainScene();
        Menu* menu = GetMenu();
        ASSERT_NE(menu, nullptr);
        // The coordinator hands the game's services to the screens on the first ready track;
        // the stand-ins below are handed over after that.
        for (int i = 0; i < 600; ++i) {
            // The loop goes on while this flag is true and ends when it turns false, when there is
            // no coordinator, or after 600 frames.
            auto* coordinator = engine::FindObjectOfType<UICoordinator>();
            if (!coordinator || !coordinator->IsFirstLevelControllerReady()) break;
            Frames(1);
        }
        // The real coin burst, progress screen and lobby make way for stand-ins that record.
        testing::SetAside<FlyingCoinsController>(*menu);
        testing::SetAside<BonusTrackController>(*menu);
        testing::SetAside<LobbyController>(*menu);
        coins = menu->Create<testing::FakeFlyingCoins>();
        progress = menu->Create<testing::FakeProgressScreen>();
        lobby = menu->Create<testing::FakeLobby>();
        win = menu->GetController<BonusDebreifingController>();
        fail = menu->GetController<BonusFailController>();
        ASSERT_NE(win, nullptr);
        ASSERT_NE(fail, nullptr);
        // The wallet belongs to the running scene and starts with an amount the tests do not fix,
        // so they compare differences.
        wallet = engine::FindObjectOfType<IWallet>();
        counter = engine::FindObjectOfType<IBonusTrackCounter>();
        ASSERT_NE(wallet, nullptr);
        ASSERT_NE(counter, nullptr);
        win->SetAdsManager(&ads);
        win->SetLevelController(&level);
        win->SetWallet(wallet);
        win->SetFinishCoinsSystem(&plates);
        win->SetBonusBonusTrackRewardCounter(&reward);
        fail->SetAdsManager(&ads);
        fail->SetLevelController(&level);
        fail->SetWallet(wallet);
        fail->SetBonusTrackCounter(counter);
        fail->SetSceneManager(&scenes);
        // Both rewarded adverts are on offer, so the claim and revive buttons are visible from the
        // start.
        ads.available = {IKXAdsManager::double_mfzs, IKXAdsManager::level_fail_mfzs};
    }
    // Turns seconds into frames at 60 a second, with part of a frame counted as a whole one: 0.5 s
    // is 30 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60.0f))); }

    FakeAds ads;
    testing::FakeScreenLevel level;
    testing::FakeScreenScenes scenes;
    testing::FakeScreenReward reward;
    testing::FakeScreenFinishCoins plates;
    testing::FakeFlyingCoins* coins = nullptr;
    testing::FakeProgressScreen* progress = nullptr;
    testing::FakeLobby* lobby = nullptr;
    BonusDebreifingController* win = nullptr;
    BonusFailController* fail = nullptr;
    IWallet* wallet = nullptr;
    IBonusTrackCounter* counter = nullptr;
};

struct WinCase {
    const char* name;
    int plateCoins;
    float distanceReward;
    float tapAfter;  // seconds after the showing
    bool claim;
    bool watched;
    int extraCoins;  // added to the wallet by the screen
    // Expected coin bursts in order; empty when nothing was earned.
    std::vector<int> bursts;
};

TEST_F(BonusScreensTest, WinScreenPaysThePlatesAndTheDistanceOnceMoreOnlyForAWatchedClaim) {
    // 45.7 is cut to 45, so 30 + 45 = 75 is on show. The screen adds only what exceeds that: 75 x
    // (2 - 1) = 75 for a claim at x2, 75 x (4 - 1) = 225 at x4, and nothing for no thanks or an
    // advert closed early.
    const WinCase cases[] = {
        // The multiplier shows x5, then x4 at 1.5 s and one less every second after.
        {"no thanks", 30, 45.7f, 2.6f, false, false, 0, {40}},
        {"claim watched at x2", 30, 45.7f, 3.6f, true, true, 75, {40}},
        {"claim watched at x4", 30, 45.7f, 1.6f, true, true, 225, {40}},
        {"claim closed early", 30, 45.7f, 3.6f, true, false, 0, {40}},
        {"nothing earned", 0, 0.0f, 2.6f, false, false, 0, {}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        plates.amountCurrentLevel = c.plateCoins;
        reward.reward = c.distanceReward;
        reward.distance = 321.0f;
        coins->bursts.clear();
        progress->shown = level.levelCompleted = 0;
        const int before = wallet->Money();
        win->Show();
        BonusDebreifingView* view = win->GetView();
        EXPECT_EQ(view->Reward(), c.plateCoins + static_cast<int>(c.distanceReward));
        EXPECT_EQ(view->DistanceLabel()->Text(), "321m");
        Seconds(c.tapAfter);
        if (c.claim) {
            view->PrimaryButton()->OnClick();
            ASSERT_EQ(ads.rewarded.back(), IKXAdsManager::double_mfzs);
            Frames(3);
            ads.Answer(c.watched);
        } else {
            view->SecondaryButton()->OnClick();
            EXPECT_EQ(ads.interstitials.back(), IKXAdsManager::level_win);
        }
        // Leaves time for the label to roll, the coins to fly and the screen to hide before the
        // results are read.
        Seconds(4.0f);
        EXPECT_EQ(wallet->Money() - before, c.extraCoins);
        EXPECT_EQ(coins->bursts, c.bursts);
        // Every way out of the screen, paid or not, completes the level once and shows the
        // progress screen once.
        EXPECT_EQ(level.levelCompleted, 1);
        EXPECT_EQ(progress->shown, 1);
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_EQ(ads.inGame.back(), c.claim && c.watched);
    }
}

// The multiplier's label at rest (the one rolled in last), as the player reads it.
std::string ShownFactor(const BonusDebreifingView& view) {
    // A label still rolling is at another height and is skipped. The exact comparison relies on a
    // label ending its roll at precisely the rest height.
    for (const auto& label : view.counter->labels)
        if (label && label->gameObject()->activeInHierarchy() &&
            label->transform()->localPosition().y == IncreaseCounter::kLabelRestY)
            return label->Text();
    // No label is at rest, as in the middle of a roll; the empty text matches none of the expected
    // factors.
    return "";
}

TEST_F(BonusScreensTest, ClaimPaysWhatTheMultiplierShowsAndRollsUpToItBeforeTheCoinsFly) {
    plates.amountCurrentLevel = 100;
    reward.reward = 20.0f;
    win->Show();
    BonusDebreifingView* view = win->GetView();
    ASSERT_TRUE(view->counter);
    EXPECT_EQ(ShownFactor(*view), "x5");
    int claimed = 0;
    win->ClaimReward().Add([&](void*, const ClaimFactorArgs& a) { claimed = a.ClaimFactor(); });
    // x4 comes at 1.5 s, x3 at 2.5 s and x2 at 3.5 s, so a tap at 2.9 s is well inside x3.
    Seconds(2.9f);
    EXPECT_EQ(ShownFactor(*view), "x3");
    view->PrimaryButton()->OnClick();
    ads.Answer(true);
    Seconds(0.5f);
    EXPECT_EQ(claimed, 3);
    // 100 + 20 = 120 earned, times 3.
    EXPECT_EQ(view->Reward(), 360);
    // Read only after the label has reached 360. The whole 360 - 120 = 240 still arrives later,
    // which shows that the wallet is paid after the roll and not at the tap.
    const int before = wallet->Money();
    Seconds(3.5f);
    EXPECT_EQ(wallet->Money() - before, 240);
}

TEST_F(BonusScreensTest, MultiplierReachingZeroTakesTheClaimAwayAndANewShowingStartsItAgain) {
    win->Show();
    BonusDebreifingView* view = win->GetView();
    // The steps fall at 1.5, 2.5, 3.5, 4.5 and 5.5 s, so x1 is still up at 5.4 s and zero is
    // reached within the next 0.2 s.
    Seconds(5.4f);
    EXPECT_TRUE(view->PrimaryButton()->gameObject()->activeSelf());
    EXPECT_EQ(ShownFactor(*view), "x1");
    Seconds(0.2f);
    EXPECT_FALSE(view->PrimaryButton()->gameObject()->activeSelf());
    EXPECT_EQ(view->counter->Value(), 0);
    // The other button must stay, or the player would have no way off the screen.
    EXPECT_TRUE(view->SecondaryButton()->gameObject()->activeSelf());
    win->Hide();
    // Lets the hiding finish, so that the next showing starts from a closed screen.
    Seconds(1.0f);
    win->Show();
    EXPECT_EQ(view->counter->Value(), 5);
    EXPECT_TRUE(view->PrimaryButton()->gameObject()->activeSelf());
    win->Hide();
    Seconds(1.0f);
}

TEST_F(BonusScreensTest, SecondButtonShowsAfterTwoAndAHalfSecondsNotEarlier) {
    // Both screens follow the same timing; the expectations below are shared and only the way to
    // the buttons differs.
    for (bool isWin : {true, false}) {
        SCOPED_TRACE(isWin ? "win" : "fail");
        UIButtonTrigger* second = nullptr;
        UIButtonTrigger* first = nullptr;
        if (isWin) {
            win->Show();
            second = win->GetView()->SecondaryButton();
            first = win->GetView()->PrimaryButton();
        } else {
            fail->Show();
            second = fail->GetView()->SecondaryButton();
            first = fail->GetView()->PrimaryButton();
        }
        EXPECT_TRUE(first->gameObject()->activeSelf());  // the advert is ready
        Seconds(2.45f);
        EXPECT_FALSE(second->gameObject()->activeSelf());
        // Now at 2.55 s: the two checks lie 0.05 s on either side of the 2.5 s limit.
        Seconds(0.1f);
        EXPECT_TRUE(second->gameObject()->activeSelf());
        if (isWin)
            win->Hide();
        else
            fail->Hide();
        Seconds(1.0f);
    }
}

TEST_F(BonusScreensTest, ContinuePaysTheRewardSkipsTheBonusTrackAndLoadsTheNextLevel) {
    // Starts from a full counter so that giving the track up is visible: afterwards the progress
    // reads 0.1 and the completed id is one higher.
    counter->SetFullProgress();
    const int completed = counter->TrackCompletedId();
    const int before = wallet->Money();
    fail->SetTrack(2).SetDistance(1234).SetReward(260);
    fail->Show();
    BonusFailView* view = fail->GetView();
    EXPECT_EQ(view->DistanceLabel()->Text(), "1,234m");
    EXPECT_EQ(view->RewardLabel()->Text(), "260");
    Seconds(2.6f);
    view->SecondaryButton()->OnClick();
    EXPECT_EQ(ads.interstitials.back(), IKXAdsManager::level_fail);
    Seconds(1.0f);
    EXPECT_EQ(wallet->Money(), before);  // not before the coins have flown
    Seconds(1.5f);
    // Here the whole 260 goes to the wallet, unlike no thanks on the win screen, which adds
    // nothing itself.
    EXPECT_EQ(wallet->Money() - before, 260);
    EXPECT_EQ(coins->bursts, std::vector<int>{40});
    EXPECT_FLOAT_EQ(counter->Progress01(), 0.1f);
    EXPECT_EQ(counter->TrackCompletedId(), completed + 1);
    EXPECT_EQ(level.levelCompleted, 1);
    EXPECT_EQ(scenes.nextLevelLoads, 1);
    EXPECT_EQ(lobby->calls, std::vector<std::string>{"Show"});
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(BonusScreensTest, ReviveWatchedRevivesAndClosedEarlyGivesTheTrackUp) {
    // The start-up's own fade of the loading cover ends first.
    Seconds(3.0f);
    fail->SetReward(50);
    fail->Show();
    fail->GetView()->PrimaryButton()->OnClick();
    EXPECT_EQ(ads.rewarded.back(), IKXAdsManager::level_fail_mfzs);
    ads.Answer(true);
    Seconds(0.5f);  // the loading cover fades in first
    EXPECT_EQ(level.revived, 1);
    // The test raises the load event itself, in place of a real reload of the track; the fail
    // screen must then be gone within 0.6 s.
    scenes.loaded.Invoke(&scenes, SceneLoadArgs(2, true));
    Seconds(0.6f);
    EXPECT_FALSE(fail->GetView()->gameObject()->activeSelf());
    // A revive goes on with the same track, so no next level may be loaded.
    EXPECT_EQ(scenes.nextLevelLoads, 0);

    const int before = wallet->Money();
    fail->SetReward(50);
    fail->Show();
    fail->GetView()->PrimaryButton()->OnClick();
    // An advert closed early has to end as the continue button does: the 50 is paid and the next
    // level loads.
    ads.Answer(false);
    Seconds(2.5f);
    EXPECT_EQ(level.revived, 1);
    EXPECT_EQ(wallet->Money() - before, 50);
    EXPECT_EQ(scenes.nextLevelLoads, 1);
}

TEST(BonusResultLabels, RewardAndDistanceAreWrittenWithGroupsAndTwoDigitsAtLeast) {
    EXPECT_EQ(BonusResultView::RewardText(0), "0");
    // A single digit gets a leading zero, but zero itself stays as it is.
    EXPECT_EQ(BonusResultView::RewardText(5), "05");
    EXPECT_EQ(BonusResultView::RewardText(1234567), "1,234,567");
    // Distances are not padded.
    EXPECT_EQ(BonusResultView::DistanceText(0), "0m");
    EXPECT_EQ(BonusResultView::DistanceText(999), "999m");
}

}  // namespace
}  // namespace fw
