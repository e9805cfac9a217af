#pragma once
// The entrance of the result-style screens (the bonus win and fail screens, the special offer):
// the bottom bar slides up from below the screen to 20 units under flush with the bottom edge,
// the top bar down from above it to 10 units over flush with the top edge, and the whole view
// fades in; leaving reverses the slides and fades out, then deactivates the view. A new slide
// stops the one still running, so a hide that interrupts a show never finishes late.
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/widget.h"
#include "screens/framework/ui_element.h"

#include <functional>

namespace fw {

class PanelSlide {
public:
    static constexpr float kSlideDuration = 0.5f;  // seconds
    static constexpr float kFadeDuration = 0.5f;   // seconds

    void Bind(UIElement* view, ui::Widget* top, ui::Widget* bottom);

    // Activates the view at alpha 0 and slides the bars in; `done` runs once, when the later of
    // the two slides has ended.
    void SlideIn(std::function<void()> done);
    // Slides the bars out and fades the view; at the end the view is deactivated and `done` runs.
    void SlideOut(std::function<void()> done);
    // The bars at their shown places at once (a change of the screen's size).
    void PlaceShown();
    void Kill();
    bool IsMoving() const;

    // Shown and hidden centres (UI units) of the bars for a view of the given height.
    static float TopShownY(float viewHeight, float barHeight);
    static float TopHiddenY(float viewHeight, float barHeight);
    static float BottomShownY(float viewHeight, float barHeight);
    static float BottomHiddenY(float viewHeight, float barHeight);

private:
    void Move(bool in, std::function<void()> done);
    float H() const;

    engine::Ref<UIElement> view;
    engine::Ref<ui::Widget> top, bottom;
    tween::Tween topTween, bottomTween, alphaTween;
    int running = 0;
};

// A whole number written "0,0" as the screens show coins and metres: at least two digits, groups
// of three split by commas (5 gives "05", 1234 gives "1,234").
std::string FormatGrouped(long long value);

}  // namespace fw
