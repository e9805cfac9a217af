#include "screens/framework/cover_view.h"

#include "platform/object.h"
#include "platform/tween/tween_module.h"

namespace fw {

void CoverView::Show() {
    SetActive(true);
    SetAlpha(0.0f);
    FadeTo(1.0f, tween::Ease::OutCubic, false);
}

void CoverView::Hide() {
    FadeTo(0.0f, tween::Ease::InCubic, true);
}

void CoverView::ShowImmediately() {
    fade.Kill();
    SetActive(true);
    SetAlpha(1.0f);
}

void CoverView::OnDestroy() {
    fade.Kill();
}

void CoverView::FadeTo(float to, tween::Ease ease, bool deactivate) {
    // A fade still running (a hide interrupted by a show) must not finish later.
    fade.Kill();
    engine::Ref<CoverView> self(this);
    fade = tween::TweenModule::Tweens()
               .To<float>([self] { return self ? self->Alpha() : 0.0f; },
                          [self](float a) {
                              if (self) self->SetAlpha(a);
                          },
                          to, kFadeDuration)
               .SetEase(ease)
               .SetTarget(this)
               .OnComplete([self, deactivate] {
                   if (self) self->AnimationComplete(deactivate);
               });
}

void CoverView::AnimationComplete(bool deactivate) {
    if (deactivate) SetActive(false);
    EventAnimationComplete.Invoke(this);
    // Cleared before it runs, so the callback may set the next one.
    auto callback = std::move(completeCallback);
    completeCallback = nullptr;
    if (callback) callback();
}

}  // namespace fw
