#pragma once
// The player's one answer on a win screen: claim (with the multiplier's factor) or no thanks.
// Each callback runs at most once a showing, and taking one answer drops the other, so a no-thanks
// button still on screen during the claim's advert cannot start a second payout.
#include <functional>
#include <utility>

namespace fw {

class WinAnswer {
public:
    void OnClaim(std::function<void(float)> callback) { claim_ = std::move(callback); }
    void OnNoThanks(std::function<void()> callback) { noThanks_ = std::move(callback); }

    // The claim's callback (empty when none is set); the no-thanks answer goes with it.
    std::function<void(float)> TakeClaim() {
        noThanks_ = nullptr;
        return std::exchange(claim_, nullptr);
    }
    // The no-thanks callback (empty when none is set); when there is one, the claim goes with it.
    std::function<void()> TakeNoThanks() {
        auto callback = std::exchange(noThanks_, nullptr);
        if (callback) claim_ = nullptr;
        return callback;
    }

private:
    std::function<void(float)> claim_;
    std::function<void()> noThanks_;
};

}  // namespace fw
