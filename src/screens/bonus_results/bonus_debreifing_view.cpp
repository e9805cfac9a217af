#include "screens/bonus_results/bonus_debreifing_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "platform/ui/view_layout.h"

#include <fmt/format.h>

namespace fw {

void BonusDebreifingView::OnShow() {
    if (rewardCaption) rewardCaption->SetText(Text(TextId::Reward));
    if (distanceCaption) distanceCaption->SetText(Text(TextId::Distance));
    if (primary) primary->SetCaption(Text(TextId::ClaimRV));
    if (secondary) secondary->SetCaption(Text(TextId::NoThanks));
    if (resetFactor) resetFactor();
    ShowFactor();
}

void BonusDebreifingView::ShowFactor() {
    auto* layout = GetComponent<ui::ViewLayout>();
    if (auto* label = layout ? layout->Find<ui::Label>("CounterLabel") : nullptr)
        label->SetText(fmt::format("x{}", static_cast<int>(CurrentFactor())));
}

void BonusDebreifingView::CounterChanged(float value) {
    if (value <= 0.0f) ShowClaimButton(false);
    ShowFactor();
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
