#pragma once
// One asynchronous step of the store's in-app review flow (the request of a flow, or its
// launch): done some frames after it was started, then successful or failed with an error text.
// The caller waits for it frame by frame on the main thread.
#include <string>

namespace fw::review {

class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    bool IsSuccessful() const { return done_ && error_.empty(); }
    const std::string& Error() const { return error_; }

    // Ends the operation (the review service does it).
    void Complete(std::string error = {}) {
        done_ = true;
        error_ = std::move(error);
    }

private:
    bool done_ = false;
    std::string error_;
};

}  // namespace fw::review
