#include "platform/ui/button.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/time.h"

namespace fw::ui {

void Button::Awake() {
    Widget* own = GetComponent<Widget>();
    if (own) own->raycastTarget = true;
    if (!targetChosen) tweenTarget = own;
    if (Widget* t = tweenTarget.Get()) baseColor = t->GetColor();
    if (!isEnabled) {
        fromTint = toTint = TintFor(ButtonState::Disabled);
        ApplyTint(1.0f);
    }
}

void Button::SetTweenTarget(Widget* target) {
    if (Widget* old = tweenTarget.Get()) {
        engine::Color c = baseColor;
        c.a = old->GetColor().a;
        old->SetColor(c);
    }
    targetChosen = true;
    tweenTarget = target;
    if (target) baseColor = target->GetColor();
    currentTint = fromTint = toTint = {1, 1, 1, 1};
    StartTint();
}

ButtonState Button::State() const {
    if (!isEnabled) return ButtonState::Disabled;
    if (pressed) return ButtonState::Pressed;
    if (hovered) return ButtonState::Hover;
    return ButtonState::Normal;
}

engine::Color Button::TintFor(ButtonState state) const {
    switch (state) {
        case ButtonState::Hover:
            return hoverTint;
        case ButtonState::Pressed:
            return pressedTint;
        case ButtonState::Disabled:
            return disabledTint;
        default:
            return {1, 1, 1, 1};
    }
}

void Button::StartTint() {
    Widget* t = tweenTarget.Get();
    // Untinted, the target shows its own colour, which the game may have changed since.
    if (t && currentTint == engine::Color{1, 1, 1, 1}) baseColor = t->GetColor();
    fromTint = currentTint;
    toTint = TintFor(State());
    tintTime = 0.0f;
    ApplyTint(duration > 0.0f ? 0.0f : 1.0f);
}

void Button::ApplyTint(float k) {
    Widget* t = tweenTarget.Get();
    if (!t) return;
    currentTint = k >= 1.0f ? toTint : engine::Color::Lerp(fromTint, toTint, k);
    t->SetColor({baseColor.r * currentTint.r, baseColor.g * currentTint.g,
                 baseColor.b * currentTint.b, t->GetColor().a});
}

void Button::Update() {
    if (!tweenTarget || currentTint == toTint) return;
    // Unscaled time: the game slows time almost to a stop while its tutorials wait for a tap.
    tintTime += engine::Time::unscaledDeltaTime();
    ApplyTint(duration > 0.0f ? std::clamp(tintTime / duration, 0.0f, 1.0f) : 1.0f);
}

void Button::SetIsEnabled(bool value) {
    if (value == isEnabled) return;
    isEnabled = value;
    if (!value) {
        pressed = false;
        hovered = false;
    }
    StartTint();
}

void Button::OnDisable() {
    pressed = false;
    hovered = false;
    fromTint = toTint = TintFor(State());
    ApplyTint(1.0f);
}

void Button::OnHover(bool over) {
    if (!isEnabled) return;
    hovered = over;
    StartTint();
    if (over)
        onHoverOver.Invoke(this);
    else
        onHoverOut.Invoke(this);
}

void Button::OnPress(bool isPressed) {
    if (!isEnabled) return;
    pressed = isPressed;
    StartTint();
    if (isPressed)
        onPress.Invoke(this);
    else
        onRelease.Invoke(this);
}

void Button::OnClick() {
    if (!isEnabled) return;
    onClick.Invoke(this);
}

}  // namespace fw::ui
