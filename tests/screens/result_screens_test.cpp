// The result screens in the real main scene, pressed through the pointer path as a player taps:
// the win screen's claim (the multiplier at the tap is the factor, the wallet gets
// (factor - 1) x the plate coins once the coins have flown, the in-game coin number gets the
// reward), the decline and the unfinished advert; the fail screen's revive (a reload that rides
// on) against its restart (a reload into the lobby); the progress screen's offers; and each
// screen answering once per showing.
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/race/resurection_state.h"
#include "contracts/screens/i_in_game_controller.h"
#include "finish/bonus/bonus_track_counter.h"
#include "liveops/ads/origin_ads_rect.h"
#include "platform/game_object.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/results/bonus_track_controller.h"
#include "screens/results/debreifing_controller.h"
#include "screens/results/fail_controller.h"
#include "shell/level/level_controller.h"
#include "shell/level/play_controller.h"
#include "shell/profile/wallet.h"
#include "testkit/screen_fakes.h"
#include "testkit/startup_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace fw {
namespace {

// The plate coins of the track just finished.
class FakeFinishCoins : public engine::Behaviour, public IFinishCoinsSystem {
public:
    int amountCurrentLevel = 150;
    engine::Event<FinishCoinsSystemArgs>& AmountChange() override { return change; }
    engine::Event<FinishCoinsLoadedArgs>& AmountLoad() override { return load; }
    engine::Event<FinishCoinsSystemArgs>& AmountCurrentLevelChange() override { return level; }
    engine::Event<FinishCoinsClaimArgs>& ClaimPlate() override { return claim; }
    engine::Event<FinishCoinsSystemReadyArgs>& Ready() override { return ready; }
    int Amount() const override { return 0; }
    int AmountCurrentLevel() const override { return amountCurrentLevel; }

private:
    engine::Event<FinishCoinsSystemArgs> change, level;
    engine::Event<FinishCoinsLoadedArgs> load;
    engine::Event<FinishCoinsClaimArgs> claim;
    engine::Event<FinishCoinsSystemReadyArgs> ready;
};

class ResultScreensTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        sdk = &app->Module<sdk::PublisherSdk>();
        sdk::SdkConfig config = sdk::SdkConfig::Defaults();
        config.timing.rewardedSeconds = 0.5f;
        config.timing.rewardedCloseAfter = 0.2f;
        config.timing.interstitialSeconds = 0.2f;
        sdk->SetConfig(config);
        sdk->SetAds(sdk::AdsMode::Watch);
        ResurectionState::IsResurrectionRequired = false;
        BootMainScene();
        for (int i = 0; i < 300 && !ready; ++i) {
            Frames(1);
            ready = Level() && Level()->CurrentLevelId() > 0 && !Loading()->IsActive();
            if (Level() && !readyC) {
                readyC = true;
                connections.push_back(Level()->Ready().Add([this](void*) { ++readies; }));
            }
            // The lobby is not there to take the cover away.
            if (Level() && Level()->CurrentLevelId() > 0 && Loading()->IsActive() &&
                !Loading()->GetView()->IsFading())
                Loading()->Hide();
        }
        ASSERT_TRUE(ready);
        // The real in-game screen makes way for a stand-in that records what it is asked.
        testing::SetAside<InGameController>(*GetMenu());
        inGame = GetMenu()->Create<testing::RecordingInGame>();
        inGame->cashBar = {300, 820, 0};
        coins = Make("FinishCoins")->AddComponent<FakeFinishCoins>();
        win = GetMenu()->GetController<DebreifingController>();
        fail = GetMenu()->GetController<FailController>();
        progress = GetMenu()->GetController<BonusTrackController>();
        wallet = engine::FindObjectOfType<Wallet>();
        ASSERT_TRUE(win && fail && progress && wallet);
        win->SetWallet(wallet);
        win->SetFinishCoinsSystem(coins);
        auto* scenes = engine::FindObjectOfType<ISceneManager>();
        fail->SetLevelController(Level());
        fail->SetSceneManager(scenes);
        fail->SetPlayController(engine::FindObjectOfType<IPlayController>());
        progress->SetLevelController(Level());
        progress->SetSceneManager(scenes);
        progress->SetBonusTrackCounter(engine::FindObjectOfType<IBonusTrackCounter>());
        auto* level = Level();
        connections.push_back(level->LevelRestart().Add(
            [this](void*, const LevelArgs&) { events.push_back("LevelRestart"); }));
        connections.push_back(level->LevelContinue().Add(
            [this](void*, const LevelArgs&) { events.push_back("LevelContinue"); }));
        connections.push_back(engine::FindObjectOfType<IPlayController>()->StartPlaying().Add(
            [this](void*, const LevelArgs&) { events.push_back("StartPlaying"); }));
    }
    void TearDown() override {
        connections.clear();
        ResurectionState::IsResurrectionRequired = false;
        StartupTest::TearDown();
    }
    ILevelController* Level() const { return engine::FindObjectOfType<ILevelController>(); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void Tap(UIButtonTrigger* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name();
        TapWidget(button->gameObject()->GetComponent<ui::Widget>());
    }
    // Runs frames while an advert is up and closes it once it has run to its end, or (toEnd
    // false) as soon as it may be closed.
    void WatchAdvert(bool toEnd = true) {
        auto& overlay = sdk->Overlay();
        for (int i = 0; i < 120 && !overlay.Current(); ++i) Frames(1);
        for (int i = 0; i < 600 && overlay.Current() &&
                        (toEnd ? !overlay.Current()->WatchedToEnd() : !overlay.CloseButton());
             ++i)
            Frames(1);
        if (ui::Button* close = overlay.CloseButton())
            TapWidget(close->gameObject()->GetComponent<ui::Widget>(), 4);
    }
    void ShowWin() {
        win->SetTrack(3).SetPlace(2).SetKnocks(4);
        win->Show();
        Seconds(0.6f);
    }

    sdk::PublisherSdk* sdk = nullptr;
    bool ready = false, readyC = false;
    int readies = 0;
    testing::RecordingInGame* inGame = nullptr;
    FakeFinishCoins* coins = nullptr;
    DebreifingController* win = nullptr;
    FailController* fail = nullptr;
    BonusTrackController* progress = nullptr;
    Wallet* wallet = nullptr;
    std::vector<std::string> events;
    std::vector<engine::ScopedConnection> connections;
};

TEST_F(ResultScreensTest, ClaimPaysTheFactorAtTheTapOnTopOfThePlateCoinsAfterTheCoinsHaveFlown) {
    struct Case {
        float waitBeforeTap;  // s after the screen has slid in
        int factor;
    };
    for (const Case& c : {Case{0.2f, 5}, Case{2.2f, 3}}) {
        SCOPED_TRACE(c.factor);
        const int walletBefore = wallet->Money();
        inGame->coins = 1000;
        ShowWin();
        Seconds(c.waitBeforeTap);
        DebreifingView* view = win->GetView();
        EXPECT_EQ(view->rewardNumLabel->Text(), "150");
        Tap(view->claimButton.Get());
        EXPECT_EQ(win->ClaimedFactor(), static_cast<float>(c.factor));
        EXPECT_FALSE(view->claimButton->gameObject()->activeSelf());
        WatchAdvert();
        // The reward rolls up to reward x factor before the payout.
        Seconds(0.5f);
        EXPECT_EQ(view->Reward(), 150 * c.factor);
        EXPECT_EQ(wallet->Money(), walletBefore);
        Seconds(3.5f);
        EXPECT_EQ(wallet->Money(), walletBefore + (c.factor - 1) * 150);
        EXPECT_EQ(inGame->coins, 1000 + 150 * c.factor);
        EXPECT_EQ(view->Reward(), 0);
        // A second later the progress screen follows and the win screen is gone.
        Seconds(1.5f);
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_TRUE(progress->IsActive());
        progress->Hide();
        Seconds(1.0f);
    }
}

TEST_F(ResultScreensTest, DeclineOrAnUnfinishedAdvertPaysThePlateCoinsOnlyOnce) {
    struct Case {
        const char* name;
        bool decline;  // tap no-thanks; else claim and close the advert early
    };
    for (const Case& c : {Case{"no thanks", true}, Case{"advert closed", false}}) {
        SCOPED_TRACE(c.name);
        const int walletBefore = wallet->Money();
        inGame->coins = 1000;
        ShowWin();
        DebreifingView* view = win->GetView();
        if (c.decline) {
            Seconds(2.5f);
            Tap(view->noThanksButton.Get());
        } else {
            Tap(view->claimButton.Get());
            WatchAdvert(false);
        }
        // A tap on the other offer afterwards changes nothing.
        Seconds(2.6f);
        if (view->noThanksButton->gameObject()->activeInHierarchy())
            Tap(view->noThanksButton.Get());
        Seconds(1.0f);
        EXPECT_EQ(wallet->Money(), walletBefore);
        EXPECT_EQ(inGame->coins, 1150);
        Seconds(2.0f);
        EXPECT_TRUE(progress->IsActive());
        progress->Hide();
        Seconds(1.0f);
    }
}

TEST_F(ResultScreensTest, MultiplierAtZeroTakesTheClaimAwayWhileNoThanksStays) {
    ShowWin();
    DebreifingView* view = win->GetView();
    EXPECT_TRUE(view->claimButton->gameObject()->activeSelf());
    EXPECT_FALSE(view->noThanksButton->gameObject()->activeSelf());
    Seconds(2.2f);
    EXPECT_TRUE(view->noThanksButton->gameObject()->activeSelf());
    Seconds(3.5f);
    EXPECT_EQ(view->counter->Value(), 0);
    EXPECT_FALSE(view->claimButton->gameObject()->activeSelf());
    EXPECT_TRUE(view->noThanksButton->gameObject()->activeSelf());
}

TEST_F(ResultScreensTest, ReviveReloadsAndRidesOnWhileRestartReloadsIntoTheLobby) {
    // Revive: the track reloads with the resurrection flag and the ride starts by itself.
    fail->SetTrack(3).Show();
    Seconds(0.6f);
    FailView* view = fail->GetView();
    ASSERT_TRUE(view->reviveButton->gameObject()->activeSelf());
    EXPECT_FALSE(view->restartButton->gameObject()->activeSelf());
    Tap(view->reviveButton.Get());
    EXPECT_FALSE(view->reviveButton->gameObject()->activeSelf());
    WatchAdvert();
    for (int i = 0; i < 300 && !fail->IsReviveRequested(); ++i) Frames(1);
    EXPECT_TRUE(fail->IsReviveRequested());
    EXPECT_TRUE(ResurectionState::IsResurrectionRequired);
    const int readiesBefore = readies;
    for (int i = 0; i < 300 && readies == readiesBefore; ++i) Frames(1);
    Seconds(1.0f);
    EXPECT_FALSE(fail->IsReviveRequested());
    EXPECT_EQ(events, (std::vector<std::string>{"LevelContinue", "LevelRestart", "StartPlaying"}));
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_FALSE(Loading()->IsActive());
    EXPECT_EQ(inGame->calls,
              (std::vector<std::string>{"HideAllElements", "ShowPlace 1", "ShowRestartButton 1",
                                        "ShowSpeedometer 1", "Show"}));

    // Restart: offered after 2.5 s; the track reloads without a ride, a second tap does nothing.
    events.clear();
    ResurectionState::IsResurrectionRequired = false;
    fail->SetTrack(3).Show();
    Seconds(2.6f);
    ASSERT_TRUE(view->restartButton->gameObject()->activeSelf());
    Tap(view->restartButton.Get());
    Tap(view->restartButton.Get());
    for (int i = 0; i < 300 && events.empty(); ++i) Frames(1);
    Seconds(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"LevelRestart"});
    EXPECT_FALSE(ResurectionState::IsResurrectionRequired);
    EXPECT_FALSE(fail->IsReviveRequested());
}

TEST_F(ResultScreensTest, ReviveWhoseAdvertIsClosedEarlyRestarts) {
    fail->SetTrack(3).Show();
    Seconds(0.6f);
    Tap(fail->GetView()->reviveButton.Get());
    WatchAdvert(false);
    for (int i = 0; i < 300 && events.empty(); ++i) Frames(1);
    Seconds(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"LevelRestart"});
    EXPECT_FALSE(ResurectionState::IsResurrectionRequired);
}

TEST_F(ResultScreensTest, ProgressScreenOffersTheBonusTrackWhenFullElseTheAdvertThenGoingOn) {
    auto* counter = engine::FindObjectOfType<BonusTrackCounter>();
    ASSERT_NE(counter, nullptr);
    BonusTrackView* view = progress->GetView();
    // Below full: the advert's offer when the first fill ends, going on 2.6 s later.
    progress->ShowView();
    Seconds(0.8f);
    EXPECT_FALSE(view->playButton->gameObject()->activeSelf());
    EXPECT_TRUE(view->addButton->gameObject()->activeSelf());
    EXPECT_FALSE(view->continueButton->gameObject()->activeSelf());
    Seconds(2.7f);
    EXPECT_TRUE(view->continueButton->gameObject()->activeSelf());
    progress->Hide();
    Seconds(0.5f);

    // Full: the bonus track's play button, and no going on.
    counter->SetFullProgress();
    progress->ShowView();
    Seconds(0.8f);
    EXPECT_TRUE(view->playButton->gameObject()->activeSelf());
    EXPECT_FALSE(view->addButton->gameObject()->activeSelf());
    Seconds(3.0f);
    EXPECT_FALSE(view->continueButton->gameObject()->activeSelf());
    EXPECT_EQ(view->percentLabel->Text(), "100%");
    // Playing it hides the screen and loads the next track behind the cover.
    const int readiesBefore = readies;
    Tap(view->playButton.Get());
    for (int i = 0; i < 400 && readies == readiesBefore; ++i) Frames(1);
    EXPECT_EQ(readies, readiesBefore + 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

// The native advert shows with the win and the fail screen, in the screen's own slot between its
// two panels on every shape, and goes when the screen goes.
TEST_F(ResultScreensTest, TheNativeAdvertShowsBetweenTheResultPanelsAndGoesWithTheScreen) {
    auto find = [](engine::Transform* under, const std::string& name) {
        std::function<ui::Widget*(engine::Transform*)> walk =
            [&](engine::Transform* t) -> ui::Widget* {
            if (t->gameObject()->name() == name) return t->gameObject()->GetComponent<ui::Widget>();
            for (engine::Transform* child : t->children())
                if (ui::Widget* w = walk(child)) return w;
            return nullptr;
        };
        return walk(under);
    };
    // Screen rectangle as (left, bottom, right, top) from a widget's corners.
    auto rect = [](const ui::Widget& w) {
        const auto c = w.ScreenCorners();
        float l = c[0].x, r = c[0].x, b = c[0].y, t = c[0].y;
        for (const engine::Vector2& p : c) {
            l = std::min(l, p.x), r = std::max(r, p.x), b = std::min(b, p.y), t = std::max(t, p.y);
        }
        return std::array<float, 4>{l, b, r, t};
    };
    auto overlap = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    struct Case {
        const char* screen;
        std::function<void()> show, hide;
        std::function<engine::Transform*()> view;
    };
    const Case cases[] = {
        {"win", [&] { ShowWin(); }, [&] { win->Hide(); },
         [&] { return win->GetView()->transform(); }},
        {"fail", [&] { fail->SetTrack(3).Show(); }, [&] { fail->Hide(); },
         [&] { return fail->GetView()->transform(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.show();
        Seconds(0.6f);
        ASSERT_TRUE(sdk->Overlay().IsNativeShowing(OriginAdsRect::kPlace));
        ui::Widget* card = find(c.view(), "NativeAdvert");
        ASSERT_NE(card, nullptr) << "the advert is not drawn in the screen's own slot";
        ui::Widget* top = find(c.view(), "TopPanel");
        ui::Widget* bottom = find(c.view(), "BottomPanel");
        ASSERT_TRUE(top && bottom);
        EXPECT_FALSE(overlap(rect(*card), rect(*top)));
        EXPECT_FALSE(overlap(rect(*card), rect(*bottom)));
        c.hide();
        Seconds(0.6f);
        EXPECT_FALSE(sdk->Overlay().IsNativeShowing(OriginAdsRect::kPlace));
    }
}

}  // namespace
}  // namespace fw
