// The ads manager and its pieces on the store channels: rewards with and without an advert,
// interstitials and the first-track rule, the rewarded button's polling, the pause panel's time
// scale, the back key with the store's own exit dialog, and the common channel's coins.
#include "contracts/shell/i_user_config.h"
#include "liveops/ads/button_ads_available.h"
#include "liveops/ads/common_channel_setting.h"
#include "liveops/ads/exit_detector.h"
#include "liveops/ads/exit_view.h"
#include "liveops/ads/pause_view.h"
#include "liveops/liveops_fixture.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_loader.h"

namespace fw {
namespace {

// Adds to the live-ops fixture one helper that plays an advert through as a player would and one
// that builds a rewarded button. Both work on the running scene, so BootWithLiveOps comes before
// either. Tests that go through several channels call TearDown and SetUp at the end of each pass,
// which leaves a live fixture for the test framework's own TearDown after the last one.
class AdsManagerTest : public testing::LiveOpsTest {
public:
    // Frames until the advert card offers its close button and it has run to its end, then a
    // tap on the button through the pointer.
    void WatchAdvert() {
        auto& overlay = sdk->Overlay();
        // The bound of 300 frames, five seconds at 1/60 s, is ample for the fixture's half-second
        // rewarded advert. An advert that never ends leaves the loop too, so the test can go on to
        // its checks instead of hanging.
        for (int i = 0; i < 300 && overlay.Current() && !overlay.Current()->WatchedToEnd(); ++i)
            Frames(1);
        ui::Button* close = overlay.CloseButton();
        ASSERT_NE(close, nullptr);
        const auto c = close->gameObject()->GetComponent<ui::Widget>()->ScreenCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button
        // wherever the layout puts it. Press and release each get a frame of their own, so that
        // the UI handles them as two separate steps of one tap.
        const engine::Vector2 centre = (c[0] + c[2]) * 0.5f;
        face->PointerMove(centre);
        face->PointerDown(centre);
        Frames(1);
        face->PointerUp(centre);
        Frames(1);
    }

    // A rewarded button under a UI root, as a screen's layout has it.
    ButtonAdsAvailable* MakeRewardedButton(const std::string& place) {
        auto* root = engine::GameObject::Create("UI Root");
        root->AddComponent<ui::UIRoot>();
        auto* go = engine::GameObject::Create("ReviveButton", root->transform());
        // The object stays inactive while it is put together, so ButtonAdsAvailable wakes with its
        // place already set and its sprite and button beside it.
        go->SetActive(false);
        go->AddComponent<ui::Sprite>()->SetSpriteName("white");
        go->AddComponent<ui::Button>();
        auto* available = go->AddComponent<ButtonAdsAvailable>();
        available->place = place;
        go->SetActive(true);
        return available;
    }
};

TEST_F(AdsManagerTest, ARewardIsGrantedOnlyForAVideoWatchedToItsEnd) {
    BootWithLiveOps();
    int rewardedEvents = 0;
    // The event is reached through the interface and not through an object of this test, while the
    // handler captures a local counter. The scoped connection removes the handler before that
    // counter goes away.
    engine::ScopedConnection c =
        IKXAdsManager::onRewardedVideoAdRewardedEvent().Add([&](void*) { ++rewardedEvents; });
    std::vector<bool> answers;
    ads->showRewarded(IKXAdsManager::revive_video, [&](bool r) { answers.push_back(r); });
    // Nothing may be answered while the advert is still playing; the callback comes only after
    // WatchAdvert has closed it.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Last("publisher", "onVideoPlay")["label"], "lmvt_AD_revive_video");
    WatchAdvert();
    Frames(4);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(rewardedEvents, 1);

    // With no advert to show, the callback still comes, but with false, so a waiting caller is not
    // left hanging. The rewarded event stays at 1 because it stands for a granted reward and not
    // for an answer.
    sdk->SetAds(sdk::AdsMode::None);
    ads->showRewarded(IKXAdsManager::revive_video, [&](bool r) { answers.push_back(r); });
    Frames(4);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(rewardedEvents, 1);
}

TEST_F(AdsManagerTest, ChannelsWithoutAdvertsGrantEveryRewardAndRequestNoInterstitial) {
    for (const char* channel : {"common", "sucai"}) {
        // The channel and the advert mode are set before the boot, so the ads manager starts up
        // under them.
        SetChannel(channel);
        sdk->SetAds(sdk::AdsMode::None);
        BootWithLiveOps();
        std::vector<bool> answers;
        ads->showRewarded(IKXAdsManager::dj_mfzs, [&](bool r) { answers.push_back(r); });
        // No frame has run since the call: on these channels the callback is made inside
        // showRewarded itself.
        EXPECT_EQ(answers, std::vector<bool>{true}) << channel << ": granted at once";
        EXPECT_TRUE(ads->isRewardedAvailable(IKXAdsManager::revive_video)) << channel;
        // Level 5 is past the opening level 2 and the first-track switch is on, so neither of
        // those two rules accounts for the refusal below.
        KXAdsManager::curLevel = 5;
        IUserConfig::IsInterstitialShowingAtFirstTrack = true;
        EXPECT_FALSE(ads->showInterstitial(IKXAdsManager::pause)) << channel;
        EXPECT_FALSE(sdk->Overlay().IsFullScreenShowing());
        EXPECT_EQ(sdk->Analytics().Count("publisher", "onVideoPlay"), 0) << channel;
        EXPECT_EQ(ads->IsTest(), std::string(channel) == "sucai");
        TearDown();
        SetUp();
    }
}

TEST_F(AdsManagerTest, TheCommonChannelStartsWithItsCoinsWhileIsFirstInAppIsOne) {
    struct Case {
        const char* channel;
        int isFirstInApp;  // -1: absent
        int coins;
    };
    // An absent key counts as one, so the first case gets the 999999 coins. A stored 0 keeps the
    // 25 coins on the same channel, and the third case keeps them because the channel is another
    // one, although its key is absent too.
    const Case cases[] = {{"common", -1, 999999}, {"common", 0, 25}, {"vivo", -1, 25}};
    for (const Case& c : cases) {
        SetChannel(c.channel);
        Prefs().SetInt("FinishCoins", 25);
        if (c.isFirstInApp >= 0) Prefs().SetInt(CommonChannelSetting::key, c.isFirstInApp);
        BootWithLiveOps();
        ads->gameObject()->AddComponent<CommonChannelSetting>();
        Frames(2);
        EXPECT_EQ(wallet->Money(), c.coins) << c.channel << " " << c.isFirstInApp;
        TearDown();
        SetUp();
    }
}

TEST_F(AdsManagerTest, InterstitialsFollowTheFirstTrackRuleAndTheLevelRule) {
    BootWithLiveOps();
    Load(1);
    // Level 4 satisfies the level rule, so the first refusal comes from the first-track rule
    // alone; turning the switch on is all that changes before the same call succeeds.
    KXAdsManager::curLevel = 4;
    EXPECT_TRUE(level->IsFirstGameSessionTry());
    EXPECT_FALSE(ads->showInterstitial(IKXAdsManager::level_fail)) << "first track, variant off";
    IUserConfig::IsInterstitialShowingAtFirstTrack = true;
    EXPECT_TRUE(ads->showInterstitial(IKXAdsManager::level_fail));
    EXPECT_TRUE(sdk->Overlay().IsFullScreenShowing());
    // The advert is closed first, so that the last refusal comes from the level and not from an
    // advert still on the screen.
    WatchAdvert();
    KXAdsManager::curLevel = 1;  // the places open from level 2
    EXPECT_FALSE(ads->showInterstitial(IKXAdsManager::level_fail));
}

TEST_F(AdsManagerTest, ARewardedButtonPollsEveryTwoSecondsAndStaysOnOnceAvailable) {
    BootWithLiveOps();
    sdk->SetAds(sdk::AdsMode::None);
    auto* button = MakeRewardedButton(IKXAdsManager::revive_video);
    auto* widget = button->GetComponent<ui::Widget>();
    // The capture has to start before the button's first frame, since the first check is logged
    // there.
    testing::LogCapture log;
    Frames(1);
    EXPECT_FALSE(button->Interactable());
    // The button is hidden by its alpha and switched off as a control, while its object stays
    // active and so can go on polling.
    EXPECT_EQ(widget->Alpha(), 0.0f);
    EXPECT_FALSE(button->GetComponent<ui::Button>()->IsEnabled());
    const int firstChecks = log.Count("广告是否准备好：revive_video,false");
    EXPECT_EQ(firstChecks, 1) << "the first check is on the first frame";
    Frames(60);  // one second of 1/60 s frames
    EXPECT_EQ(log.Count("广告是否准备好：revive_video,false"), 1);
    // Now 131 frames have run, about 2.2 seconds, so exactly one more check has fallen due after
    // the one on the first frame. At 61 frames, about one second, it had not.
    Frames(70);
    EXPECT_EQ(log.Count("广告是否准备好：revive_video,false"), 2);

    sdk->SetAds(sdk::AdsMode::Watch);
    // 121 frames are just over two seconds, so a check falls within them wherever the polling
    // interval stood when the adverts came back.
    Frames(121);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(widget->Alpha(), 1.0f);
    EXPECT_TRUE(button->GetComponent<ui::Button>()->IsEnabled());
    // Available once is available for good: no more polling, even without fill.
    sdk->SetAds(sdk::AdsMode::None);
    log.Clear();
    // 250 frames are more than four seconds, long enough for two further checks if the polling had
    // not stopped.
    Frames(250);
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(log.Count("广告是否准备好"), 0);
}

TEST_F(AdsManagerTest, WithoutFillEveryRewardedButtonStaysHiddenButNotOnTheCommonChannel) {
    for (const char* channel : {"vivo", "common"}) {
        SetChannel(channel);
        // Both channels run without adverts, so the channel alone decides whether the four buttons
        // can be pressed.
        sdk->SetAds(sdk::AdsMode::None);
        BootWithLiveOps();
        std::vector<ButtonAdsAvailable*> buttons;
        for (const char* place : {IKXAdsManager::revive_video, IKXAdsManager::level_win_mfzs,
                                  IKXAdsManager::gift_mfzs, IKXAdsManager::rvUnlock_main})
            buttons.push_back(MakeRewardedButton(place));
        Frames(3);
        for (auto* b : buttons)
            EXPECT_EQ(b->Interactable(), std::string(channel) == "common") << channel << b->place;
        TearDown();
        SetUp();
    }
}

TEST_F(AdsManagerTest, ThePausePanelKeepsTheFirstTimeScaleAndClosingSetsOne) {
    BootWithLiveOps();
    auto* root = engine::GameObject::Create("UI Root");
    root->AddComponent<ui::UIRoot>();
    ui::ViewLoader::Instantiate("LoomUI/PauseView/PauseView", root->transform());
    Frames(2);
    ASSERT_NE(PauseView::instance, nullptr);
    EXPECT_FALSE(PauseView::instance->IsShowing());
    // A scale other than 1 tells the stored value from the default. The first Show keeps 0.5 and
    // sets the time scale to 0; if the second Show stored the current scale again, tmpTimeScale
    // would become 0.
    engine::Time::SetTimeScale(0.5f);
    PauseView::instance->Show();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    PauseView::instance->Show();
    EXPECT_EQ(PauseView::tmpTimeScale, 0.5f) << "the second opening keeps the first scale";
    EXPECT_TRUE(sdk->Overlay().IsNativeShowing("load_msg"));
    int exits = 0;
    engine::ScopedConnection c = IPauseView::OnExitClick().Add([&](void*) { ++exits; });
    PauseView::instance->pauseBtn->OnClick();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(PauseView::instance->IsShowing());
    // Closing sets 1 and does not bring back the stored 0.5.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_FALSE(sdk->Overlay().IsNativeShowing("load_msg"));
}

TEST_F(AdsManagerTest, TheBackKeyOpensTheStoresDialogWhereItHasOneElseTheExitPanel) {
    for (bool storeDialog : {true, false}) {
        auto config = sdk->Config();
        config.channel = storeDialog ? "oppo" : "vivo";
        sdk->SetConfig(config);
        BootWithLiveOps();
        auto* root = engine::GameObject::Create("UI Root");
        root->AddComponent<ui::UIRoot>();
        auto* exitView =
            ui::ViewLoader::Create<ExitView>("LoomUI/ExitView/ExitView", root->transform());
        ASSERT_NE(exitView, nullptr);
        ads->gameObject()->AddComponent<ExitDetector>()->exitPopup = exitView;
        Frames(2);
        face->KeyDown(engine::KeyCode::Escape);
        Frames(1);
        face->KeyUp(engine::KeyCode::Escape);
        Frames(1);
        EXPECT_EQ(sdk->Overlay().IsExitDialogShowing(), storeDialog);
        EXPECT_EQ(exitView->isShowing, !storeDialog);
        // The store's dialog leaves the game's time running, while the game's own exit panel stops
        // it at 0.
        EXPECT_EQ(engine::Time::timeScale(), storeDialog ? 1.0f : 0.0f);
        if (!storeDialog) {
            // Cancel is tried before exit, because the check that no quit was requested means
            // something only until the exit button has been pressed.
            exitView->cancelBtn->OnClick();
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
            EXPECT_FALSE(app->quitRequested());
            exitView->Show();
            exitView->exitBtn->OnClick();
            EXPECT_TRUE(app->quitRequested());
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

TEST_F(AdsManagerTest, InTheDevelopmentEnvironmentTheMKeySaysWhetherAVideoIsReady) {
    BootWithLiveOps();
    ads->gameObject()->AddComponent<ExitDetector>();
    KXAdsManager::isEditor = true;
    EXPECT_TRUE(ads->IsTest());
    // The fixture leaves the SDK with adverts to watch, yet the answer is false: in this
    // environment isInternetReady decides, and it starts out false.
    EXPECT_FALSE(ads->isRewardedAvailable(IKXAdsManager::revive_video));
    face->KeyDown(engine::KeyCode::M);
    Frames(1);
    face->KeyUp(engine::KeyCode::M);
    Frames(1);
    EXPECT_TRUE(KXAdsManager::isInternetReady);
    EXPECT_TRUE(ads->isRewardedAvailable(IKXAdsManager::revive_video));
    // Both flags are static and outlive the test, so they are put back for whatever runs next in
    // the same process.
    KXAdsManager::isEditor = false;
    KXAdsManager::isInternetReady = false;
}

}  // namespace
}  // namespace fw
