#pragma once
// The win screen of a bonus track: the bonus track's caption, the reward and the distance, the
// claim button that multiplies the reward for a rewarded advert and the no-thanks button. The
// falling multiplier (the layout's IncreaseCounter over the claim button) starts again on every
// showing; the claim passes its current value, and once it reaches 0 the offer goes away.
#include "platform/event.h"
#include "platform/object.h"
#include "screens/bonus_results/bonus_result_view.h"
#include "screens/rewards/increase_counter.h"
#include "screens/rewards/win_answer.h"

#include <functional>

namespace fw {

class BonusDebreifingView : public BonusResultView {
public:
    // The multiplier, found by its name "Counter" in the layout.
    engine::Ref<IncreaseCounter> counter;

    engine::Event<float> EventClaim;
    engine::Event<> EventNoThanks;

    void Awake() override;
    void OnDestroy() override;

    // One-shot callbacks, each cleared after its call.
    void OnClaim(std::function<void(float)> callback) { answer.OnClaim(std::move(callback)); }
    void OnNoThanks(std::function<void()> callback) { answer.OnNoThanks(std::move(callback)); }
    void ShowClaimButton(bool visible);
    void ShowNoThanksButton(bool visible) { ShowSecondaryButton(visible); }
    // The multiplier's current value (1 without a counter: the claim then pays nothing extra).
    float CurrentFactor() const;

    // What the buttons do (the view's own clicks call them).
    void Claim();
    void NoThanks();

protected:
    const char* PrimaryName() const override { return "ClaimButton"; }
    const char* SecondaryName() const override { return "NoThanksButton"; }
    void OnShow() override;
    void OnHide() override;
    void OnPrimaryClick() override { Claim(); }
    void OnSecondaryClick() override { NoThanks(); }

private:
    void Counter_EventChanged(void* sender, const int& value);
    WinAnswer answer;
    engine::ScopedConnection counterChanged;
};

}  // namespace fw
