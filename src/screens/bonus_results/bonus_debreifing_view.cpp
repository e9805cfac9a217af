/*
 * Adds the counter and the two answers of the win screen to the shared result view. Each showing
 * subscribes to the counter and restarts it, and a count of 0 hides the claim button and the
 * counter together. A click ends in Claim or NoThanks, which take the pending callback out of the
 * shared answer object before calling it.
 */
#include "screens/bonus_results/bonus_debreifing_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "platform/log.h"
#include "platform/ui/view_layout.h"
#include "platform/ui/widget.h"

namespace fw {

void BonusDebreifingView::Awake() {
    BonusResultView::Awake();
    auto* layout = GetComponent<ui::ViewLayout>();
    counter = layout ? layout->Find<IncreaseCounter>("Counter") : nullptr;
    if (!counter) engine::Log::Warning("[BonusDebreifingView] the layout has no multiplier");
}

void BonusDebreifingView::OnDestroy() {
    counterChanged = engine::ScopedConnection();
    BonusResultView::OnDestroy();
}

void BonusDebreifingView::OnShow() {
    if (rewardCaption) rewardCaption->SetText(Text(TextId::Reward));
    if (distanceCaption) distanceCaption->SetText(Text(TextId::Distance));
    if (primary) primary->SetCaption(Text(TextId::ClaimRV));
    if (secondary) secondary->SetCaption(Text(TextId::NoThanks));
    if (!counter) return;
    // Subscribed before ResetCounter, so a change raised by the reset is heard. Assigning over the
    // old connection keeps a repeated showing from leaving two handlers.
    counterChanged = engine::ScopedConnection(
        counter->EventChanged.Add(this, &BonusDebreifingView::Counter_EventChanged));
    counter->ResetCounter();
}

void BonusDebreifingView::OnHide() {
    counterChanged = engine::ScopedConnection();
    if (counter) counter->Stop();
}

void BonusDebreifingView::Counter_EventChanged(void*, const int& value) {
    if (value == 0) ShowClaimButton(false);
}

void BonusDebreifingView::ShowClaimButton(bool visible) {
    ShowPrimaryButton(visible);
    // The multiplier keeps counting while its offer is away; only its look goes with the button.
    if (auto* w = counter ? counter->GetComponent<ui::Widget>() : nullptr)
        w->SetAlpha(visible ? 1.0f : 0.0f);
}

float BonusDebreifingView::CurrentFactor() const {
    return counter ? static_cast<float>(counter->Value()) : 1.0f;
}

void BonusDebreifingView::Claim() {
    // Read once before the callback runs, so callback and event get the same factor even if the
    // counter moves on: a count of 3 gives 3.0 to both.
    const float factor = CurrentFactor();
    // The no-thanks offer that may still come up during the claim's advert goes with this answer.
    if (auto callback = answer.TakeClaim()) callback(factor);
    EventClaim.Invoke(this, factor);
}

void BonusDebreifingView::NoThanks() {
    auto callback = answer.TakeNoThanks();
    // With no callback pending, because the offer was already answered, the click raises no event
    // and asks for no interstitial.
    if (!callback) return;
    callback();
    EventNoThanks.Invoke(this);
    if (ads) ads->showInterstitial(IKXAdsManager::level_win);
}

}  // namespace fw
