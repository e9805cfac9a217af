// The presser of runs nobody sits at: it closes the advert card through the pointer, after the
// advert's end ("watch", the reward earned) or as soon as the close button shows ("close", no
// reward) or the two in turn with no fill between ("mixed"), and answers the rating dialog.
#include "app/advert_presser.h"
#include "platform/game_object.h"
#include "platform/review/review_service.h"
#include "platform/sdk/ad_manager.h"
#include "platform/sdk/publisher_sdk.h"
#include "testkit/engine_fixture.h"

namespace fw {
namespace {

class AdvertPresserTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        sdk = &app->Module<sdk::PublisherSdk>();
        auto config = sdk::SdkConfig::Defaults();
        config.timing.rewardedSeconds = 1.0f;
        config.timing.rewardedCloseAfter = 0.25f;
        config.review.requestFrames = 2;
        sdk->SetConfig(config);
    }
    sdk::PublisherSdk* sdk = nullptr;
};

TEST_F(AdvertPresserTest, ARewardedVideoIsWatchedToItsEndOrClosedAsSoonAsItCanBe) {
    struct Case {
        sdk::AdsMode mode;
        bool earned;
    };
    for (const Case c : {Case{sdk::AdsMode::Watch, true}, Case{sdk::AdsMode::Close, false}}) {
        auto* presser = Make("AdvertPresser")->AddComponent<AdvertPresser>();
        presser->mode = c.mode;
        std::vector<bool> answers;
        sdk::ADManager::OpenAd("revive_video", [&](bool r) { answers.push_back(r); });
        for (int i = 0; i < 200 && answers.empty(); ++i) Frames(1);
        EXPECT_EQ(answers, std::vector<bool>{c.earned});
        EXPECT_EQ(presser->Presses(), 1);
        engine::Object::DestroyImmediate(presser->gameObject());
    }
}

// A long unattended run meets every outcome of a rewarded video in turn: watched (earned),
// closed early (not earned), and no fill (no card, not earned).
TEST_F(AdvertPresserTest, MixedAdvertsAreWatchedClosedEarlyAndUnfilledInTurn) {
    sdk->SetAds(sdk::AdsMode::Mixed);
    auto* presser = Make("AdvertPresser")->AddComponent<AdvertPresser>();
    presser->mode = sdk::AdsMode::Mixed;
    std::vector<bool> answers, ready, shown;
    for (int round = 0; round < 6; ++round) {
        ready.push_back(sdk::ADManager::IsAdReady("revive_video"));
        sdk::ADManager::OpenAd("revive_video", [&](bool r) { answers.push_back(r); });
        shown.push_back(sdk->Overlay().IsFullScreenShowing());
        for (int i = 0; i < 200 && answers.size() == ready.size() - 1; ++i) Frames(1);
    }
    const std::vector<bool> turn{true, true, false, true, true, false};
    EXPECT_EQ(ready, turn);
    EXPECT_EQ(shown, turn);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(presser->Presses(), 4);
}

TEST_F(AdvertPresserTest, TheRatingDialogGetsFiveStars) {
    auto& service = app->Module<review::ReviewService>();
    Make("AdvertPresser")->AddComponent<AdvertPresser>();
    auto request = service.RequestReviewFlow();
    for (int i = 0; i < 10 && !request->IsDone(); ++i) Frames(1);
    auto launch = service.LaunchReviewFlow(*request);
    for (int i = 0; i < 30 && !launch->IsDone(); ++i) Frames(1);
    EXPECT_TRUE(launch->IsSuccessful());
    EXPECT_EQ(service.Dialog().Stars(), 5);
}

}  // namespace
}  // namespace fw
