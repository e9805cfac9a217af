#include "liveops/rate/android_rate_us.h"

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
    if (step != Step::Idle) return;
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
        launch = review::ReviewService::Get().LaunchReviewFlow(*request);
        step = Step::Launching;
    }
    if (step == Step::Launching) {
        if (!launch->IsDone()) return;
        if (!launch->IsSuccessful())
            isSuccessfullyShown = false;
        else
            ShowPopup().Invoke(this);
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
