/*
 * Simulates a store review flow with operations that the caller polls. Requests, and launches
 * configured to fail, wait in pending_ until Update has counted down their frames; a launch that
 * works ends when the rating dialog closes instead.
 */
#include "platform/review/review_service.h"

#include "platform/application.h"
#include "platform/log.h"
#include "platform/sdk/publisher_sdk.h"

namespace fw::review {

ReviewService& ReviewService::Get() {
    return engine::Application::Current().Module<ReviewService>();
}

std::shared_ptr<ReviewOperation> ReviewService::RequestReviewFlow() {
    const sdk::ReviewConfig& config = sdk::PublisherSdk::Get().Config().review;
    auto operation = std::make_shared<ReviewOperation>();
    pending_.push_back({config.requestFrames, operation,
                        config.requestFails ? "the store has no review flow for this app" : ""});
    return operation;
}

std::shared_ptr<ReviewOperation> ReviewService::LaunchReviewFlow(const ReviewOperation& request) {
    const sdk::ReviewConfig& config = sdk::PublisherSdk::Get().Config().review;
    auto operation = std::make_shared<ReviewOperation>();
    if (!request.IsSuccessful()) {
        operation->Complete("no review information to launch with");
        return operation;
    }
    if (config.launchFails) {
        pending_.push_back({config.requestFrames, operation, "the review flow could not start"});
        return operation;
    }
    ++launches_;
    // The dialog does not keep the operation alive; if the caller has dropped it, closing the
    // dialog completes nothing.
    std::weak_ptr<ReviewOperation> weak = operation;
    dialog_.Show([weak](int) {
        if (auto op = weak.lock()) op->Complete();
    });
    return operation;
}

void ReviewService::Update() {
    // Empties the list first, then puts back what is still waiting, in the same order.
    auto due = std::exchange(pending_, {});
    for (auto& p : due) {
        // A count of 3 completes on the third Update; 1 or less completes on the next one.
        if (--p.framesLeft > 0) {
            pending_.push_back(std::move(p));
            continue;
        }
        if (!p.error.empty()) engine::Log::Info("[StoreReview] {}", p.error);
        p.operation->Complete(p.error);
    }
}

}  // namespace fw::review
