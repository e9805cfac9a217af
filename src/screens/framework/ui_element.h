#pragma once
// The base of every screen view: a component on the view's root widget that offers the widget's
// placement, size and alpha as properties, and anchoring of the view to another object.
#include "contracts/screens/screen_resize_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/ui/widget.h"

namespace fw {

class UIElement : public engine::Behaviour {
public:
    void Awake() override { Init(); }

    // Fetches the object's transform and widget. The size and alpha accessors call it first,
    // so they work before the object has woken.
    void Init();

    ui::Widget* Widget();
    // Rotation about the screen's normal, degrees.
    float Angle() const;
    void SetAngle(float degrees);
    // Uniform local scale (reads the x component).
    float Scale() const;
    void SetScale(float value);
    // Local x and y; setting keeps z.
    engine::Vector2 Position() const;
    void SetPosition(engine::Vector2 value);
    float X() const { return Position().x; }
    void SetX(float value);
    float Y() const { return Position().y; }
    void SetY(float value);
    // The widget's size in UI units (0 without a widget).
    int Width();
    void SetWidth(int value);
    int Height();
    void SetHeight(int value);
    // The widget's own alpha (1 without a widget).
    float Alpha();
    void SetAlpha(float value);
    // The stored value, not the object's state: the setter stores it and activates or
    // deactivates the view's object.
    bool Active() const { return active; }
    void SetActive(bool value);

    // Every edge to the matching edge of `target`: left and bottom to its left and bottom, right
    // and top to its right and top, offset by the given units (rounded to whole units).
    void SetAnchor(engine::Transform* target, float left, float top, float right, float bottom);
    // Every edge at a relative position of `target` (0 = left or bottom, 1 = right or top), with
    // offsets that centre a widget of its current size on `position` relative to those points.
    void SetAnchor(engine::Transform* target, engine::Vector2 position, float left, float top,
                   float right, float bottom);

    // How far the screen's safe area lies inside each edge (UI units), as the screen-size
    // handler last announced it: a view keeps its bars and buttons that far in. All 0 without
    // a handler.
    static ScreenSafeInsets SafeInsets();

protected:
    engine::Ref<ui::Widget> widget;
    engine::Ref<engine::Transform> t;
    bool active = true;
    // Never set: Init fetches the transform and the widget every time it runs, so a widget
    // added later is still found.
    bool isInit = false;
};

}  // namespace fw
