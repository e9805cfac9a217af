#include "screens/bonus_results/bonus_debreifing_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"

namespace fw {

void BonusDebreifingView::OnShow() {
    if (rewardCaption) rewardCaption->SetText(Text(TextId::Reward));
    if (distanceCaption) distanceCaption->SetText(Text(TextId::Distance));
    if (primary) primary->SetCaption(Text(TextId::ClaimRV));
    if (secondary) secondary->SetCaption(Text(TextId::NoThanks));
    if (resetFactor) resetFactor();
}

void BonusDebreifingView::CounterChanged(float value) {
    if (value <= 0.0f) ShowClaimButton(false);
}

void BonusDebreifingView::Claim() {
    const float factor = CurrentFactor();
    auto callback = std::move(claimCallback);
    claimCallback = nullptr;
    if (callback) callback(factor);
    EventClaim.Invoke(this, factor);
}

void BonusDebreifingView::NoThanks() {
    auto callback = std::move(noThanksCallback);
    noThanksCallback = nullptr;
    if (callback) callback();
    EventNoThanks.Invoke(this);
    if (ads) ads->showInterstitial(IKXAdsManager::level_win);
}

}  // namespace fw
