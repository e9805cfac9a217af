#pragma once
// Put on every clickable widget of the screens: raises the pointer's press, release, click and
// hover as events, plays a small press animation, and can be disabled (then it ignores the
// pointer and shows at half alpha).
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/widget.h"

#include <string>

namespace fw {

class UIButtonTrigger : public engine::Behaviour, public ui::IPointerHandler {
public:
    // Scale of a pressed button and the seconds of the way down and back.
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressDuration = 0.1f;
    static constexpr float kReleaseDuration = 0.25f;
    static constexpr float kDisabledAlpha = 0.5f;

    engine::Event<> EventOver;
    engine::Event<> EventOut;
    engine::Event<> EventDown;
    engine::Event<> EventUp;
    engine::Event<> EventClick;

    // Whether a press scales the button down and back (configured per button).
    bool isAnimate = true;
    // The button's caption, when it has one.
    engine::Ref<ui::Label> label;

    void Awake() override { Initialize(); }
    void OnDestroy() override;
    // Caches the transform and the widget once, and takes the recolouring and rescaling away
    // from the toolkit's own button component when the object carries one.
    virtual void Initialize();

    float Alpha();
    void SetAlpha(float value);
    float Scale();
    void SetScale(float value);
    bool IsDisabled() const { return isDisabled; }
    // Half alpha while disabled, full alpha when enabled; a looping scale on the object stops
    // while disabled.
    void SetIsDisabled(bool value);
    ui::Widget* Widget();
    bool Active() const { return isActive; }
    void SetActive(bool value);
    // The label's text; empty without a label.
    std::string Caption() const;
    // Without a label this only warns.
    void SetCaption(const std::string& value);

    void OnHover(bool over) override;
    void OnPress(bool pressed) override;
    void OnClick() override;

protected:
    tween::Tween tween;
    bool isActive = true;
    bool isDisabled = false;
    engine::Ref<engine::Transform> t;
    engine::Ref<ui::Widget> widget;
    bool isInitialized = false;
};

}  // namespace fw
