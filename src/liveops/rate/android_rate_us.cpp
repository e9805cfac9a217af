/*
 * Drives a review attempt as a small state machine: Show prepares the dialog texts and starts the
 * request, Update polls first the request and then the launch, and Finish returns to Idle. The
 * static entry acts on the instance that woke last.
 */
#include "liveops/rate/android_rate_us.h"

#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_game.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/review/review_service.h"

namespace fw {

AndroidRateUs* AndroidRateUs::instance = nullptr;

void AndroidRateUs::Awake() {
    instance = this;
    // The service must exist before the frame's services are stepped.
    review::ReviewService::Get();
}

void AndroidRateUs::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AndroidRateUs::ShowRaterPopup() {
    if (instance) instance->Show();
}

void AndroidRateUs::Show() {
    // A second start would replace the operations that Update is still polling.
    if (step != Step::Idle) return;
    // The store's dialog speaks the player's language, as the game's texts do.
    auto* game = engine::FindObjectOfType<IGame>();
    if (const ITextLoader* texts = game ? game->TextLoader() : nullptr) {
        review::RatingDialog::Texts t;
        auto take = [texts](const char* key, std::string& into) {
            // A key without a translation leaves the dialog's own default text in place.
            if (texts->HasKey(key)) into = texts->GetByKey(key);
        };
        take("RateHeader", t.title);
        take("RateMessage", t.message);
        take("RateSubmit", t.submit);
        take("RateLater", t.later);
        review::ReviewService::Get().Dialog().SetTexts(std::move(t));
    }
    // Assumed true for each new attempt; only a failed request or launch clears it.
    isSuccessfullyShown = true;
    request = review::ReviewService::Get().RequestReviewFlow();
    launch.reset();
    step = Step::Requesting;
}

void AndroidRateUs::Update() {
    if (step == Step::Requesting) {
        if (!request->IsDone()) return;
        if (!request->IsSuccessful()) {
            isSuccessfullyShown = false;
            Finish();
            return;
        }
        // The launch takes the finished request, which is why request is kept until Finish.
        launch = review::ReviewService::Get().LaunchReviewFlow(*request);
        step = Step::Launching;
    }
    // A separate check rather than an else, so a launch that is done at once is handled in the
    // same frame.
    if (step == Step::Launching) {
        if (!launch->IsDone()) return;
        if (!launch->IsSuccessful())
            isSuccessfullyShown = false;
        else
            ShowPopup().Invoke(this);
        // Comes after the event, so a ShowPopup handler still sees a running attempt and its call
        // to Show is ignored.
        Finish();
    }
}

void AndroidRateUs::Finish() {
    step = Step::Idle;
    request.reset();
    launch.reset();
    engine::Log::Dev("Показан AndroidRateUs, isSuccessfullyShown:{}", isSuccessfullyShown);
}

}  // namespace fw
