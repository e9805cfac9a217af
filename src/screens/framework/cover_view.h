#pragma once
// A full-screen cover that fades in and out (the loading and the transition covers). Each fade
// ends by raising EventAnimationComplete and then running the one-shot completion callback.
#include "platform/event.h"
#include "platform/tween/tween.h"
#include "screens/framework/ui_element.h"

#include <functional>

namespace fw {

class CoverView : public UIElement {
public:
    static constexpr float kFadeDuration = 0.25f;  // s

    engine::Event<> EventAnimationComplete;

    // Activates the view and fades it in from alpha 0.
    void Show();
    // Fades the view out from its current alpha and deactivates it at the end.
    void Hide();
    // Active at full alpha at once: no fade, no event, no callback.
    void ShowImmediately();
    // Replaces the callback run once when the current fade ends.
    void OnComplete(std::function<void()> aCallback) { completeCallback = std::move(aCallback); }
    // Forgets the completion callback.
    void Release() { completeCallback = nullptr; }
    bool IsFading() const { return fade.IsActive(); }

    void OnDestroy() override;

private:
    void FadeTo(float to, tween::Ease ease, bool deactivate);
    void AnimationComplete(bool deactivate);

    std::function<void()> completeCallback;
    tween::Tween fade;
};

}  // namespace fw
