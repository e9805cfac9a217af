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

// A long unattended run meets every outcome of a rewarded video: watched (earned), closed early
// (not earned), and no fill (no card, not earned), and a video is ready exactly when its request
// will show one.
TEST_F(AdvertPresserTest, MixedAdvertsAreWatchedClosedEarlyOrUnfilled) {
    sdk->SetAds(sdk::AdsMode::Mixed);
    auto* presser = Make("AdvertPresser")->AddComponent<AdvertPresser>();
    presser->mode = sdk::AdsMode::Mixed;
    int earned = 0, closedEarly = 0, unfilled = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const bool ready = sdk::ADManager::IsAdReady("revive_video");
        std::vector<bool> answers;
        sdk::ADManager::OpenAd("revive_video", [&](bool r) { answers.push_back(r); });
        const bool shown = sdk->Overlay().IsFullScreenShowing();
        EXPECT_EQ(ready, shown);
        for (int i = 0; i < 200 && answers.empty(); ++i) Frames(1);
        ASSERT_EQ(answers.size(), 1u);
        if (!shown)
            ++unfilled;
        else
            ++(answers[0] ? earned : closedEarly);
        EXPECT_FALSE(!shown && answers[0]) << "an unfilled request earned a reward";
    }
    EXPECT_GT(unfilled, 0);
    EXPECT_GT(earned, 0);
    // Every other card shown is closed early.
    EXPECT_EQ(closedEarly, (earned + closedEarly) / 2);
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
