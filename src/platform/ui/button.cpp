/*
 * Turns pointer calls into state flags, events and a colour fade on a target widget. The flags
 * decide the state, StartTint aims the fade at that state's tint, and Update advances it until the
 * current tint equals the goal. The shown colour is always computed from baseColor_, so successive
 * tints don't pile up.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/time.h"

namespace fw::ui {

void Button::Awake() {
    Widget* own = GetComponent<Widget>();
    if (own) own->raycastTarget = true;
    // A target chosen before Awake is kept, even if it was set to null to turn tinting off.
    if (!targetChosen_) tweenTarget_ = own;
    if (Widget* t = tweenTarget_.Get()) baseColor_ = t->GetColor();
    if (!isEnabled_) {
        fromTint_ = toTint_ = TintFor(ButtonState::Disabled);
        ApplyTint(1.0f);
    }
}

void Button::SetTweenTarget(Widget* target) {
    if (Widget* old = tweenTarget_.Get()) {
        engine::Color c = baseColor_;
        // Only the tint is undone; the old target keeps its present alpha, which the button never
        // changes.
        c.a = old->GetColor().a;
        old->SetColor(c);
    }
    targetChosen_ = true;
    tweenTarget_ = target;
    if (target) baseColor_ = target->GetColor();
    currentTint_ = fromTint_ = toTint_ = {1, 1, 1, 1};
    StartTint();
}

// The order is the priority: a button both pressed and hovered reads as Pressed.
ButtonState Button::State() const {
    if (!isEnabled_) return ButtonState::Disabled;
    if (pressed_) return ButtonState::Pressed;
    if (hovered_) return ButtonState::Hover;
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
    Widget* t = tweenTarget_.Get();
    // Untinted, the target shows its own colour, which the game may have changed since.
    if (t && currentTint_ == engine::Color{1, 1, 1, 1}) baseColor_ = t->GetColor();
    // Starting from the tint now on screen keeps an interrupted fade from jumping.
    fromTint_ = currentTint_;
    toTint_ = TintFor(State());
    tintTime_ = 0.0f;
    ApplyTint(duration > 0.0f ? 0.0f : 1.0f);
}

void Button::ApplyTint(float k) {
    Widget* t = tweenTarget_.Get();
    if (!t) return;
    // Assigning the goal exactly at the end, rather than a rounded blend, lets the equality test
    // in Update stop the fade. As an example of the product below, a base red of 0.5 under the
    // default pressed tint shows 0.5 * 0.78 = 0.39.
    currentTint_ = k >= 1.0f ? toTint_ : engine::Color::Lerp(fromTint_, toTint_, k);
    t->SetColor({baseColor_.r * currentTint_.r, baseColor_.g * currentTint_.g,
                 baseColor_.b * currentTint_.b, t->GetColor().a});
}

void Button::Update() {
    if (!tweenTarget_ || currentTint_ == toTint_) return;
    // Unscaled time: the game slows time almost to a stop while its tutorials wait for a tap.
    tintTime_ += engine::Time::unscaledDeltaTime();
    ApplyTint(duration > 0.0f ? std::clamp(tintTime_ / duration, 0.0f, 1.0f) : 1.0f);
}

void Button::SetIsEnabled(bool value) {
    if (value == isEnabled_) return;
    isEnabled_ = value;
    if (!value) {
        // OnPress and OnHover are ignored while disabled, so a release in that time would go
        // unnoticed and leave these flags stuck.
        pressed_ = false;
        hovered_ = false;
    }
    StartTint();
}

void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    // Equal ends with a full step set the tint at once and leave no fade pending.
    fromTint_ = toTint_ = TintFor(State());
    ApplyTint(1.0f);
}

void Button::OnHover(bool over) {
    if (!isEnabled_) return;
    hovered_ = over;
    // The state and the tint are updated before the event, so handlers already see the new
    // State().
    StartTint();
    if (over)
        onHoverOver.Invoke(this);
    else
        onHoverOut.Invoke(this);
}

void Button::OnPress(bool isPressed) {
    if (!isEnabled_) return;
    pressed_ = isPressed;
    StartTint();
    if (isPressed)
        onPress.Invoke(this);
    else
        onRelease.Invoke(this);
}

void Button::OnClick() {
    if (!isEnabled_) return;
    onClick.Invoke(this);
}

}  // namespace fw::ui
