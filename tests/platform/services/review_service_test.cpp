// The store review of the local platform: a request and a launch, each of which may fail as
// configured; a launch shows the rating dialog and ends when the player closes it.
#include "platform/review/review_service.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/button.h"
#include "testkit/engine_fixture.h"

namespace fw::review {
namespace {

// The tests walk through a review in two steps: a request yields an operation, and a launch takes
// that operation and yields a second one. The failures are set in the publisher module's config,
// which the review service follows, so Configure runs before the request. Operations may finish
// frames later, so Until steps frames before a result is read.
class ReviewServiceTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        sdk = &app->Module<sdk::PublisherSdk>();
        service = &app->Module<ReviewService>();
    }
    void Configure(bool requestFails, bool launchFails) {
        auto config = sdk->Config();
        config.review = {requestFails, launchFails, 4};
        sdk->SetConfig(config);
    }
    void Until(const ReviewOperation& op) {
        // After 20 frames the wait gives up, and an unfinished operation then shows in the checks
        // that follow.
        for (int i = 0; i < 20 && !op.IsDone(); ++i) Frames(1);
    }
    sdk::PublisherSdk* sdk = nullptr;
    ReviewService* service = nullptr;
};

TEST_F(ReviewServiceTest, RequestAndLaunchFailAsConfiguredWithoutADialog) {
    struct Case {
        bool requestFails, launchFails;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        Configure(c.requestFails, c.launchFails);
        auto request = service->RequestReviewFlow();
        EXPECT_FALSE(request->IsDone()) << "answered inside the call";
        Until(*request);
        EXPECT_EQ(request->IsSuccessful(), !c.requestFails);
        // The launch is made even after a failed request, and it must then fail too, although
        // launchFails is false in that case.
        auto launch = service->LaunchReviewFlow(*request);
        Until(*launch);
        EXPECT_TRUE(launch->IsDone());
        EXPECT_FALSE(launch->IsSuccessful());
        EXPECT_FALSE(service->Dialog().IsShowing());
    }
}

TEST_F(ReviewServiceTest, ALaunchShowsTheRatingDialogUntilThePlayerClosesIt) {
    Configure(false, false);
    auto request = service->RequestReviewFlow();
    Until(*request);
    auto launch = service->LaunchReviewFlow(*request);
    Frames(3);
    ASSERT_TRUE(service->Dialog().IsShowing());
    EXPECT_FALSE(launch->IsDone());
    service->Dialog().StarButton(4)->OnClick();
    EXPECT_EQ(service->Dialog().Stars(), 4);
    service->Dialog().SubmitButton()->OnClick();
    EXPECT_FALSE(service->Dialog().IsShowing());
    // Submitting completes the launch within the click itself; no frame is needed in between.
    EXPECT_TRUE(launch->IsSuccessful());
}

}  // namespace
}  // namespace fw::review
