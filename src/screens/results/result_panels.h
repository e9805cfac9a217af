#pragma once
// The two panels of a result screen (the win and the fail screen share them): the top panel
// slides down from above the screen to 10 units above flush with the top edge and the bottom
// panel up from below to 20 units below flush with the bottom edge, both in half a second with
// an ease-out cubic; hiding slides them back out the same way. Heights are UI units of the
// screen the view covers.
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/widget.h"

#include <functional>

namespace fw {

class ResultPanels {
public:
    static constexpr float kSlideDuration = 0.5f;  // s
    static constexpr float kTopGap = 10.0f;
    static constexpr float kBottomGap = 20.0f;

    engine::Ref<ui::Widget> top;
    engine::Ref<ui::Widget> bottom;

    // The space between the two shown panels on a screen H units high: its centre's height and
    // its own height (0 when they touch).
    struct Gap {
        float centreY;
        float height;
    };
    Gap ShownGap(float H) const;

    // `done` runs once when the later of the two slides has ended.
    void SlideIn(float screenHeight, std::function<void()> done);
    void SlideOut(float screenHeight, std::function<void()> done);
    // Both panels at their shown places at once (the screen's size changed).
    void PlaceShown(float screenHeight);
    void Kill();

    static float TopShownY(float screenHeight, float panelHeight);
    static float TopHiddenY(float screenHeight, float panelHeight);
    static float BottomShownY(float screenHeight, float panelHeight);
    static float BottomHiddenY(float screenHeight, float panelHeight);

private:
    void Slide(bool in, float screenHeight, std::function<void()> done);
    tween::Tween topSlide;
    tween::Tween bottomSlide;
};

}  // namespace fw
