/*
 * Joins the panel slides, the view's fade and the native advert into one show and one hide.
 * Showing completes with the slides alone, while hiding waits for both slides and fade before the
 * view is deactivated. Both ends go through RunComplete, which uses up the single stored callback.
 * Tween and resize handlers hold a Ref to the view and check it, since they can run long after the
 * call that set them up.
 */
#include "screens/results/result_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/liveops/i_origin_ads_rect.h"
#include "contracts/screens/i_resize_screen_handler.h"
#include "platform/game_object.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/view_layout.h"

#include <algorithm>
#include <memory>

namespace fw {

void ResultView::OnDestroy() {
    panels.Kill();
    fade.Kill();
}

void ResultView::BindPanels(ui::ViewLayout& layout) {
    panels.top = layout.Find<ui::Widget>("TopPanel");
    panels.bottom = layout.Find<ui::Widget>("BottomPanel");
    adsSlotWidget = layout.Find<ui::Widget>("NativeSlot");
    adsSlot = adsSlotWidget ? adsSlotWidget->GetComponent<IOriginAdsRect>() : nullptr;
    engine::Ref<ResultView> self(this);
    if (auto* resize = engine::FindObjectOfType<IResizeScreenHandler>())
        resized = resize->OnResize([self](engine::Vector2, float) {
            if (!self || !self->Active()) return;
            self->panels.PlaceShown(self->ScreenHeight());
            if (self->adsSlot && self->adsSlot->HoldsAds()) self->ShowAds();
        });
}

bool ResultView::FitAdsSlot(float H) {
    auto* slot = adsSlotWidget.Get();
    if (!slot) return false;
    // The advert is the slot's side wide and 0.56 of it high, an eighth of the side below the
    // slot's centre: the widest that fits between the panels, centred in the space.
    const ResultPanels::Gap gap = panels.ShownGap(H);
    // A gap of 200 gives (200 - 32) / 0.56 = 300, so the advert is 168 high and the slot sits 37.5
    // above the gap's centre; a gap of 160 gives less than 229 and no advert.
    const float side = std::min(kAdsMaxSide, (gap.height - 2.0f * kAdsMargin) / 0.56f);
    if (side < kAdsMinSide) return false;
    const int s = static_cast<int>(side);
    slot->SetDimensions(s, s);
    const engine::Vector3 p = slot->transform()->localPosition();
    slot->transform()->SetLocalPosition({p.x, gap.centreY + side * 0.125f, p.z});
    adsSlot->Refit();
    return true;
}

void ResultView::ShowAds() {
    if (!adsSlot) {
        if (auto* ads = engine::FindObjectOfType<IKXAdsManager>()) ads->showOriginAds();
        return;
    }
    if (FitAdsSlot(ScreenHeight())) {
        adsSlot->ShowAds();
    } else {
        adsSlot->CloseAds();
    }
}

void ResultView::HideAds() {
    if (adsSlot) {
        adsSlot->CloseAds();
    } else if (auto* ads = engine::FindObjectOfType<IKXAdsManager>()) {
        ads->hideOriginAds();
    }
}

// A view 1300 high gives a screen of 1280; below 20 the result stays 0.
float ResultView::ScreenHeight() {
    // The view reaches 10 units past each edge of the screen.
    return static_cast<float>(std::max(0, Height() - 20));
}

void ResultView::ShowPanels() {
    SetActive(true);
    SetAlpha(0.0f);
    engine::Ref<ResultView> self(this);
    panels.SlideIn(ScreenHeight(), [self] {
        if (self) self->RunComplete();
    });
    Fade(1.0f, tween::Ease::OutSine, nullptr);
    // The slot is fitted from the panels' resting places, so this need not wait for the slides.
    ShowAds();
}

void ResultView::HidePanels() {
    engine::Ref<ResultView> self(this);
    // One for the slides, one for the fade; with no panels SlideOut reports at once and the fade
    // is still awaited.
    auto pending = std::make_shared<int>(2);
    auto done = [self, pending] {
        if (--*pending > 0 || !self) return;
        self->SetActive(false);
        self->RunComplete();
    };
    panels.SlideOut(ScreenHeight(), done);
    Fade(0.0f, tween::Ease::OutCubic, done);
    HideAds();
}

void ResultView::Fade(float to, tween::Ease ease, std::function<void()> done) {
    // The new fade starts from the present alpha, so hiding at 0.4 goes from 0.4 to 0.
    fade.Kill();
    engine::Ref<ResultView> self(this);
    fade = tween::TweenModule::Tweens()
               .To<float>([self] { return self ? self->Alpha() : 0.0f; },
                          [self](float a) {
                              if (self) self->SetAlpha(a);
                          },
                          to, kFadeDuration)
               .SetEase(ease)
               .OnComplete([done = std::move(done)] {
                   if (done) done();
               });
}

void ResultView::RunComplete() {
    auto callback = std::move(completeCallback);
    // Emptied before the call, so a callback that sets a new one through OnComplete does not lose
    // it.
    completeCallback = nullptr;
    if (callback) callback();
}

}  // namespace fw
