// The rate prompt through the store review of the local platform: the profile's flag is set
// only after a successful launch.
#include "liveops/liveops_fixture.h"
#include "liveops/rate/android_rate_us.h"
#include "liveops/rate/game_rater.h"
#include "platform/game_object.h"
#include "platform/review/review_service.h"
#include "platform/ui/button.h"

namespace fw {
namespace {

// Follows a rating attempt from the static ShowRaterPopup call to the flag kept in the profile.
// The review outcome is configured before the boot, the rater components join one object
// afterwards, and the attempt is then stepped frame by frame.
class RatePromptTest : public testing::LiveOpsTest {
public:
    void Configure(bool requestFails, bool launchFails) {
        // Changes a copy of the whole configuration, so the settings outside the review part
        // survive.
        auto config = sdk->Config();
        config.review = {requestFails, launchFails, 3};
        sdk->SetConfig(config);
    }
    void AddRater() {
        auto* go = engine::GameObject::Create("GameRater");
        rateUs = go->AddComponent<AndroidRateUs>();
        go->AddComponent<GameRater>();
        Frames(1);
    }
    // Frames of the attempt; the dialog's submit is pressed (after four stars) when it shows.
    void RunAttempt() {
        GameRater::ShowRaterPopup();
        auto& dialog = review::ReviewService::Get().Dialog();
        // The cap of 30 frames turns an attempt that never ends into a failed assertion instead of
        // a hang.
        for (int i = 0; i < 30 && rateUs->IsRunning(); ++i) {
            Frames(1);
            if (dialog.IsShowing()) {
                dialog.StarButton(4)->OnClick();
                dialog.SubmitButton()->OnClick();
            }
        }
        ASSERT_FALSE(rateUs->IsRunning());
    }
    AndroidRateUs* rateUs = nullptr;
};

TEST_F(RatePromptTest, WithoutTheReviewComponentThePromptDoesNothing) {
    BootWithLiveOps();
    engine::GameObject::Create("GameRater")->AddComponent<GameRater>();
    Frames(1);
    GameRater::ShowRaterPopup();
    Frames(20);
    // The module is looked up first, so the dialog is only read when a review service exists.
    EXPECT_FALSE(app->FindModule<review::ReviewService>() &&
                 review::ReviewService::Get().Dialog().IsShowing());
    EXPECT_FALSE(profile->IsRateUSiOSShowed());
}

TEST_F(RatePromptTest, TheFlagIsStoredOnlyAfterASuccessfulLaunch) {
    struct Case {
        bool requestFails, launchFails, stored;
    };
    for (const Case c :
         {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        Configure(c.requestFails, c.launchFails);
        BootWithLiveOps();
        AddRater();
        RunAttempt();
        EXPECT_EQ(Prefs().HasKey(UserConfig::keyRateUSiOSShowed), c.stored);
        EXPECT_EQ(profile->IsRateUSiOSShowed(), c.stored);
        // Each case needs a fresh boot; ending on SetUp leaves the framework's own TearDown a live
        // fixture to take down.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace fw
