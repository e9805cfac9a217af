// The local publisher platform: its configuration, the adverts' answers and pauses, the
// interstitial and fill rules, the statistics lines and the funnel read back from them.
#include "platform/sdk/publisher_sdk.h"
#include "platform/audio/audio_listener.h"
#include "platform/sdk/ad_manager.h"
#include "platform/sdk/analytics_funnel.h"
#include "platform/sdk/sdk_config.h"
#include "platform/sdk/tj_manager.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"
#include "testkit/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw::sdk {
namespace {

using nlohmann::json;

// The tests follow a local advert platform from its JSON settings to the statistics it writes.
// Requests go in through the static ADManager and TjManager calls, and the effects are read from
// the overlay, the clock, the audio listener and the analytics of the module that the fixture
// holds. Answers to adverts arrive through callbacks some frames later, so a test has to advance
// frames before it reads them. The fixture shortens the advert timings, and the frame counts in
// the tests depend on those values.
TEST(SdkConfigTest, FieldsOverTheDefaultsAndBadFieldsRejectTheWholeDocument) {
    struct Case {
        const char* document;
        bool valid;
    };
    const Case cases[] = {
        {R"({"channel": "oppo", "places": {"pause": {"fromLevel": 4}}})", true},
        {R"({"channel": ""})", false},
        {R"({"channel": 7})", false},
        {R"({"advert": {"answerFrames": 0}})", false},
        {R"({"places": {"pause": {"kind": "popup"}}})", false},
        {R"({"places": {"revive_video": {"fillEvery": 0}}})", false},
        {R"([1, 2])", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto config = SdkConfig::FromJson(json::parse(c.document), error);
        EXPECT_EQ(config.has_value(), c.valid) << c.document;
        // An error text must come exactly when no config does, so a rejected document always gives
        // a reason and a good one leaves the text empty.
        EXPECT_EQ(error.empty(), c.valid) << c.document;
    }
    std::string error;
    auto config = SdkConfig::FromJson(json::parse(cases[0].document), error);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->channel, "oppo");
    EXPECT_TRUE(config->SupportsExit());  // oppo's store has its own exit dialog
    EXPECT_EQ(config->Place("pause")->fromLevel, 4);
    // Places the document leaves out keep the built-in settings.
    EXPECT_EQ(config->Place("revive_video")->kind, PlaceKind::Rewarded);
}

class PublisherSdkTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        sdk = &app->Module<PublisherSdk>();
        SdkConfig config = SdkConfig::Defaults();
        // With these timings the close button is due after 0.5 s, about 30 frames, and the video
        // ends after 1 s, about 60, both far below the 600 frames the helpers wait at most.
        config.timing.rewardedSeconds = 1.0f;
        config.timing.rewardedCloseAfter = 0.5f;
        config.timing.interstitialSeconds = 0.5f;
        // The Frames(3) calls that wait for an answer rely on this number, so change them
        // together.
        config.timing.answerFrames = 3;
        sdk->SetConfig(config);
        sdk->SetAds(AdsMode::Watch);
    }

    // Clicks the advert card's close button through the pointer, as a finger does.
    void TapClose() {
        ui::Button* close = sdk->Overlay().CloseButton();
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(close, nullptr) << "no close button offered";
        const auto corners = close->gameObject()->GetComponent<ui::Widget>()->ScreenCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button.
        const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        face->PointerMove(centre);
        face->PointerDown(centre);
        // Press and release fall in separate frames, and the last frame lets the click take
        // effect.
        Frames(1);
        face->PointerUp(centre);
        Frames(1);
    }

    // Frames until the close button is offered (real time runs on under the card).
    void UntilCloseOffered() {
        // The limit turns a button that is not offered into a failed check in the test instead of
        // an endless loop.
        for (int i = 0; i < 600 && !sdk->Overlay().CloseButton(); ++i) Frames(1);
    }
    // Call this only while an advert is showing, because Current() is dereferenced on each turn.
    void UntilWatched() {
        for (int i = 0; i < 600 && !sdk->Overlay().Current()->WatchedToEnd(); ++i) Frames(1);
    }

    // Points at a module of this test's app and is fetched again in each SetUp.
    PublisherSdk* sdk = nullptr;
};

TEST_F(PublisherSdkTest, ARewardedVideoEarnsOnlyWhenWatchedToItsEndAndAnswersFramesLater) {
    struct Case {
        bool watch;
        bool earned;
    };
    // Both cases run against the same analytics, which is why the counts after the loop are one
    // watched and one closed early.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        std::vector<bool> answers;
        ADManager::OpenAd("revive_video", [&](bool r) { answers.push_back(r); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        ASSERT_TRUE(sdk->Overlay().IsFullScreenShowing());
        // Opening the card stops game time and sound; the same two values are checked again after
        // the close, since a pause left behind would freeze the game.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(audio::AudioListener::pause());
        if (c.watch)
            UntilWatched();
        else
            UntilCloseOffered();
        // The button appears at 0.5 s and the video ends at 1 s, so the early case closes it about
        // halfway through.
        EXPECT_EQ(sdk->Overlay().Current()->WatchedToEnd(), c.watch);
        TapClose();
        EXPECT_FALSE(sdk->Overlay().IsFullScreenShowing());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(audio::AudioListener::pause());
        EXPECT_TRUE(answers.empty()) << "answered in the frame of the close";
        Frames(3);
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        // These extra frames give a second, unwanted answer time to arrive.
        Frames(5);
        EXPECT_EQ(answers.size(), 1u) << "answered more than once";
    }
    EXPECT_EQ(sdk->Analytics().Count("advert", "watched"), 1);
    EXPECT_EQ(sdk->Analytics().Count("advert", "closed_early"), 1);
}

TEST_F(PublisherSdkTest, TheCloseButtonOfARewardedVideoWaitsForItsCountdown) {
    ADManager::OpenAd("revive_video");
    Frames(1);
    EXPECT_EQ(sdk->Overlay().CloseButton(), nullptr);
    UntilCloseOffered();
    EXPECT_NE(sdk->Overlay().CloseButton(), nullptr);
    // The 0.5 is the rewardedCloseAfter set by the fixture.
    EXPECT_GE(sdk->Overlay().Current()->elapsed, 0.5f);
}

TEST_F(PublisherSdkTest, WithoutFillNothingShowsAndTheAnswerIsFalse) {
    sdk->SetAds(AdsMode::None);
    EXPECT_FALSE(ADManager::IsAdReady("revive_video"));
    std::vector<bool> answers;
    ADManager::OpenAd("revive_video", [&](bool r) { answers.push_back(r); });
    EXPECT_FALSE(sdk->Overlay().IsFullScreenShowing());
    // A request without fill answers late as well: nothing inside the call, then false after the
    // three frames.
    EXPECT_TRUE(answers.empty());
    Frames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ADManager::IsAdBeOpenInLevel("pause", 5));
}

TEST_F(PublisherSdkTest, APlaceFillsEveryNthRequestAndInterstitialsOpenByLevel) {
    // Working on a copy of the current config keeps the fixture's timings while two places change.
    SdkConfig config = sdk->Config();
    config.places["skin_mfzs"].fillEvery = 2;
    config.places["level_win"] = {PlaceKind::Interstitial, true, 1, 3, 2};
    sdk->SetConfig(config);
    // Asking whether an advert is ready uses up no request; it tells what the next OpenAd will
    // get. With fillEvery at 2 the first request goes empty and the second is filled.
    EXPECT_FALSE(ADManager::IsAdReady("skin_mfzs"));
    ADManager::OpenAd("skin_mfzs");  // the first request: no fill
    EXPECT_FALSE(sdk->Overlay().IsFullScreenShowing());
    EXPECT_TRUE(ADManager::IsAdReady("skin_mfzs"));
    ADManager::OpenAd("skin_mfzs");
    EXPECT_TRUE(sdk->Overlay().IsFullScreenShowing());

    // The place opens from level 3 and then at every second level: 3, 5 and 7 are open, while 1
    // and 2 come too early and 4 falls between.
    const std::pair<int, bool> levels[] = {{1, false}, {2, false}, {3, true},
                                           {4, false}, {5, true},  {7, true}};
    for (auto [level, open] : levels)
        EXPECT_EQ(ADManager::IsAdBeOpenInLevel("level_win", level), open) << level;
    EXPECT_FALSE(ADManager::IsAdBeOpenInLevel("revive_video", 3)) << "not an interstitial";
}

TEST_F(PublisherSdkTest, StatisticsAreAppendedAsJsonLinesAndReadBackAsAFunnel) {
    const auto dir = std::filesystem::temp_directory_path() / "fw_sdk_stats_test";
    // Lines are appended, so a folder left by an earlier run would spoil the counts below.
    std::filesystem::remove_all(dir);
    sdk->Analytics().Open(dir);
    TjManager::StartLevel("level_12");
    TjManager::FinishLevel("level_12", "0");
    TjManager::StartLevel("level_13");
    TjManager::FailLevel("level_13", "0");
    TjManager::TJCustomEvent("self_inGame", {{"level_12", "12"}, {"skinID", "BicycleMTB"}});
    // Without fill, the request that follows counts as requested and as noFill, but not as shown.
    sdk->SetAds(AdsMode::None);
    ADManager::OpenAd("revive_video");

    std::ifstream in(dir / "analytics.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(in, first));
    const json line = json::parse(first);
    EXPECT_EQ(line["kind"], "publisher");
    EXPECT_EQ(line["name"], "StartLevel");
    EXPECT_EQ(line["label"], "level_12");
    EXPECT_TRUE(line.contains("time"));
    // The attributes keep the order the game gave them.
    const auto& custom = sdk->Analytics().Records()[4];
    EXPECT_EQ(custom["attributes"][0]["key"], "level_12");
    EXPECT_EQ(custom["attributes"][1]["key"], "skinID");

    // Clearing the stream state before the seek lets the whole log be read again from its first
    // line.
    in.clear();
    in.seekg(0);
    std::stringstream withJunk;
    // The broken line must be counted as unreadable without disturbing the other totals.
    withJunk << in.rdbuf() << "not json\n";
    AnalyticsFunnel funnel;
    funnel.Read(withJunk);
    EXPECT_EQ(funnel.levelsBegun, 2);
    EXPECT_EQ(funnel.levelsFinished, 1);
    EXPECT_EQ(funnel.levelsFailed, 1);
    EXPECT_EQ(funnel.places["revive_video"].requested, 1);
    EXPECT_EQ(funnel.places["revive_video"].noFill, 1);
    EXPECT_EQ(funnel.unreadableLines, 1);
    EXPECT_NE(funnel.Format().find("advert revive_video: requested 1, shown 0"), std::string::npos);
    // The log is pointed away from the folder before the folder is deleted.
    sdk->Analytics().Open({});
    std::filesystem::remove_all(dir);
}

TEST_F(PublisherSdkTest, TheStoreExitDialogQuitsOnlyOnExit) {
    sdk->OpenExitGame();
    ASSERT_TRUE(sdk->Overlay().IsExitDialogShowing());
    // The argument picks the button: false gives cancel, true gives exit.
    ui::Button* cancel = sdk->Overlay().ExitDialogButton(false);
    ASSERT_NE(cancel, nullptr);
    cancel->OnClick();
    EXPECT_FALSE(sdk->Overlay().IsExitDialogShowing());
    EXPECT_FALSE(app->quitRequested());
    sdk->OpenExitGame();
    sdk->Overlay().ExitDialogButton(true)->OnClick();
    EXPECT_TRUE(app->quitRequested());
}

}  // namespace
}  // namespace fw::sdk
