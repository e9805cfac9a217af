/*
 * Captions the fail view's two buttons and turns their clicks into one-shot callbacks, with an
 * interstitial requested after continue.
 */
#include "screens/bonus_results/bonus_fail_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"

namespace fw {

void BonusFailView::OnShow() {
    if (primary) primary->SetCaption(Text(TextId::ReviveRV));
    if (secondary) secondary->SetCaption(Text(TextId::BonusTrackExit));
}

void BonusFailView::Revive() {
    // Moved out before the call, so a callback registered while it runs is kept rather than
    // cleared.
    auto callback = std::move(reviveCallback);
    reviveCallback = nullptr;
    if (callback) callback();
}

void BonusFailView::Continue() {
    auto callback = std::move(continueCallback);
    continueCallback = nullptr;
    if (callback) callback();
    if (ads) ads->showInterstitial(IKXAdsManager::level_fail);
}

}  // namespace fw
