#include "screens/results/result_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"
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
    engine::Ref<ResultView> self(this);
    if (auto* resize = engine::FindObjectOfType<IResizeScreenHandler>())
        resized = resize->OnResize([self](engine::Vector2, float) {
            if (self && self->Active()) self->panels.PlaceShown(self->ScreenHeight());
        });
}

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
    if (auto* ads = engine::FindObjectOfType<IKXAdsManager>()) ads->showOriginAds();
}

void ResultView::HidePanels() {
    engine::Ref<ResultView> self(this);
    auto pending = std::make_shared<int>(2);
    auto done = [self, pending] {
        if (--*pending > 0 || !self) return;
        self->SetActive(false);
        self->RunComplete();
    };
    panels.SlideOut(ScreenHeight(), done);
    Fade(0.0f, tween::Ease::OutCubic, done);
    if (auto* ads = engine::FindObjectOfType<IKXAdsManager>()) ads->hideOriginAds();
}

void ResultView::Fade(float to, tween::Ease ease, std::function<void()> done) {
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
    completeCallback = nullptr;
    if (callback) callback();
}

}  // namespace fw
