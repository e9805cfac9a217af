#pragma once
// A touchable widget's behaviour: press, release, click and hover from the primary pointer,
// raised as events with the button as sender, and a colour tint of a target widget that shows
// hover, press and the disabled state. A disabled button raises nothing.
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/widget.h"

namespace fw::ui {

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class Button : public engine::Behaviour, public IPointerHandler {
public:
    engine::Event<> onPress;
    engine::Event<> onRelease;
    engine::Event<> onClick;
    engine::Event<> onHoverOver;
    engine::Event<> onHoverOut;

    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool value);
    ButtonState State() const;
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }

    // The widget tinted by the state (the button's own widget unless set; null: no tint).
    Widget* TweenTarget() const { return tweenTarget_.Get(); }
    void SetTweenTarget(Widget* target);
    // Multiplied into the target's colour (alpha is left alone).
    engine::Color hoverTint{0.92f, 0.92f, 0.92f, 1.0f};
    engine::Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    engine::Color disabledTint{0.55f, 0.55f, 0.55f, 1.0f};
    float duration = 0.12f;  // seconds a change of tint takes

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnHover(bool over) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;

private:
    engine::Color TintFor(ButtonState state) const;
    void StartTint();
    void ApplyTint(float k);

    engine::Ref<Widget> tweenTarget_;
    bool targetChosen_ = false;
    engine::Color baseColor_{1, 1, 1, 1};
    engine::Color fromTint_{1, 1, 1, 1}, toTint_{1, 1, 1, 1}, currentTint_{1, 1, 1, 1};
    float tintTime_ = 0.0f;
    bool isEnabled_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace fw::ui
