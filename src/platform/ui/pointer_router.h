#pragma once
// Routes the primary pointer to widgets. Each frame it finds the top-most hit target under the
// pointer (as last drawn) and tells the components of its object, through IPointerHandler, that
// the pointer entered or left it, pressed and released on it, or clicked it. A press on a
// scrollable list that moves further than the drag threshold becomes a drag of that list
// instead of a click.
//
// The UI module owns it and runs it after the behaviours' Update; a press anywhere but on the
// focused text input takes the module's keyboard focus away.
#include <vector>

#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/ui/ui_draw_list_builder.h"

namespace fw::engine {
class InputState;
}

namespace fw::ui {

class ScrollView;
class UIModule;
class Widget;

class PointerRouter {
public:
    explicit PointerRouter(UIModule& ui) : ui_(ui) {}

    // The top-most live hit target at a screen pixel (origin bottom left); null over none.
    static Widget* Raycast(const std::vector<UIHitTarget>& hits, engine::Vector2 pixels);

    // One frame of the pointer: hover, press, release, click and drag.
    void Update(const engine::InputState& input);

    Widget* Hovered() const { return hovered_.Get(); }
    Widget* Pressed() const { return pressed_.Get(); }
    bool IsDragging() const { return dragging_; }

private:
    void Press(engine::Vector2 pixels);
    void Release(engine::Vector2 pixels);
    void UpdateHover(engine::Vector2 pixels);

    UIModule& ui_;
    engine::Ref<Widget> hovered_;
    engine::Ref<Widget> pressed_;
    engine::Ref<ScrollView> dragTarget_;
    engine::Vector2 pressPosition_{0.0f};  // pixels
    engine::Vector2 lastPointer_{0.0f};    // pixels
    bool pointerKnown_ = false;
    bool dragging_ = false;
};

}  // namespace fw::ui
