#pragma once
// The store's in-app review service as the local platform provides it: a request for a review
// flow answers some frames later (or fails, as configured), and launching the flow shows the
// rating dialog and ends when the player closes it (or fails without a dialog, as configured).
// Like the store, it tells the game nothing of the stars given. Its settings are the "review"
// part of the publisher platform's configuration.
#include "platform/engine_module.h"
#include "platform/review/rating_dialog.h"
#include "platform/review/review_operation.h"

#include <memory>
#include <vector>

namespace fw::engine {
class Application;
}  // namespace fw::engine

namespace fw::review {

class ReviewService final : public engine::EngineModule {
public:
    explicit ReviewService(engine::Application&) {}

    static ReviewService& Get();

    // A review flow request; successful unless the configuration makes requests fail.
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // Launches the flow a successful request gave; fails at once without one.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewOperation& request);

    RatingDialog& Dialog() { return dialog_; }
    int Launches() const { return launches_; }

    void Update() override;

private:
    struct Pending {
        int framesLeft;
        std::shared_ptr<ReviewOperation> operation;
        std::string error;
    };
    std::vector<Pending> pending_;
    RatingDialog dialog_;
    int launches_ = 0;
};

}  // namespace fw::review
