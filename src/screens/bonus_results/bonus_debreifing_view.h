#pragma once
// The win screen of a bonus track: the bonus track's caption, the reward and the distance, the
// claim button that multiplies the reward for a rewarded advert and the no-thanks button. The
// claim passes the multiplier's current value; the multiplier itself comes through `claimFactor`
// (its current value) and `resetFactor` (back to its start when the view shows).
#include "platform/event.h"
#include "screens/bonus_results/bonus_result_view.h"

#include <functional>

namespace fw {

class BonusDebreifingView : public BonusResultView {
public:
    // The multiplier's current value and its reset; the claim is doubled while they are unset.
    std::function<float()> claimFactor;
    std::function<void()> resetFactor;

    engine::Event<float> EventClaim;
    engine::Event<> EventNoThanks;

    // One-shot callbacks, each cleared after its call.
    void OnClaim(std::function<void(float)> callback) { claimCallback = std::move(callback); }
    void OnNoThanks(std::function<void()> callback) { noThanksCallback = std::move(callback); }
    void ShowClaimButton(bool visible) { ShowPrimaryButton(visible); }
    void ShowNoThanksButton(bool visible) { ShowSecondaryButton(visible); }
    // The multiplier moved; at 0 there is nothing left to claim.
    void CounterChanged(float value);
    float CurrentFactor() const { return claimFactor ? claimFactor() : 2.0f; }

    // What the buttons do (the view's own clicks call them).
    void Claim();
    void NoThanks();

protected:
    const char* PrimaryName() const override { return "ClaimButton"; }
    const char* SecondaryName() const override { return "NoThanksButton"; }
    void OnShow() override;
    void OnPrimaryClick() override { Claim(); }
    void OnSecondaryClick() override { NoThanks(); }

private:
    // The multiplier's value on the counter label.
    void ShowFactor();
    std::function<void(float)> claimCallback;
    std::function<void()> noThanksCallback;
};

}  // namespace fw
