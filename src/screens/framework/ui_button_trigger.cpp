/*
 * Turns the pointer callbacks of one widget into events and, when animated, into a scale tween on
 * its transform. The alpha, scale and press paths call Initialize first, so they work before Awake
 * has run and share one cached transform and widget. The disabled flag silences all three pointer
 * handlers, while the active flag only records what was last passed to SetActive.
 */
#include "screens/framework/ui_button_trigger.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/button.h"
#include "screens/framework/looping_scale.h"

namespace fw {

void UIButtonTrigger::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    t = transform();
    widget = GetComponent<ui::Widget>();
    // The trigger is what makes the widget touchable.
    if (widget) widget->raycastTarget = true;
    if (auto* button = GetComponent<ui::Button>()) button->SetTweenTarget(nullptr);
}

void UIButtonTrigger::OnDestroy() {
    // Ends a press animation still running, so that it doesn't outlive the button it belongs to.
    tween.Kill();
}

float UIButtonTrigger::Alpha() {
    Initialize();
    return widget ? widget->Alpha() : 1.0f;
}

void UIButtonTrigger::SetAlpha(float value) {
    Initialize();
    if (widget) widget->SetAlpha(value);
}

float UIButtonTrigger::Scale() {
    Initialize();
    return t->localScale().x;
}

void UIButtonTrigger::SetScale(float value) {
    Initialize();
    t->SetLocalScale({value, value, value});
}

void UIButtonTrigger::SetIsDisabled(bool value) {
    Initialize();
    isDisabled = value;
    SetAlpha(value ? kDisabledAlpha : 1.0f);
    if (auto* loop = GetComponent<LoopingScale>()) loop->SetEnabled(!value);
}

ui::Widget* UIButtonTrigger::Widget() {
    Initialize();
    return widget.Get();
}

void UIButtonTrigger::SetActive(bool value) {
    isActive = value;
    gameObject()->SetActive(value);
}

std::string UIButtonTrigger::Caption() const {
    return label ? label->Text() : std::string();
}

void UIButtonTrigger::SetCaption(const std::string& value) {
    if (!label) {
        engine::Log::Warning("[ButtonTrigger] Button `{}` has no assigned label!",
                             gameObject()->name());
        return;
    }
    label->SetText(value);
}

void UIButtonTrigger::OnHover(bool over) {
    if (isDisabled) return;
    (over ? EventOver : EventOut).Invoke(this);
}

void UIButtonTrigger::OnPress(bool pressed) {
    if (isDisabled) return;
    Initialize();
    if (isAnimate) {
        // A release can come while the press tween still runs; two live tweens would both write
        // the same scale.
        tween.Kill();
        const float scale = pressed ? kPressedScale : 1.0f;
        engine::Ref<engine::Transform> target = t;
        // The getter supplies the scale at hand, so a release at 0.95, halfway through a press,
        // goes from 0.95 back to 1. Both closures test the reference, so once the transform is
        // gone nothing is written.
        tween = tween::TweenModule::Tweens()
                    .To<engine::Vector3>(
                        [target] { return target ? target->localScale() : engine::Vector3{1.0f}; },
                        [target](engine::Vector3 s) {
                            if (target) target->SetLocalScale(s);
                        },
                        engine::Vector3{scale, scale, scale},
                        pressed ? kPressDuration : kReleaseDuration)
                    .SetEase(tween::Ease::OutCubic)
                    .SetTarget(this);
    }
    (pressed ? EventDown : EventUp).Invoke(this);
}

void UIButtonTrigger::OnClick() {
    if (isDisabled) return;
    EventClick.Invoke(this);
}

}  // namespace fw
