#pragma once
// Taps widgets through the real pointer path for the runs nobody sits at (the advert and the
// lobby pressers): a press on the widget's centre, its release the frame after, then two frames
// for the widgets to hear the release before the next tap.
#include "platform/mathf.h"

namespace fw {

namespace ui {
class Widget;
}  // namespace ui

class PointerTapper {
public:
    // Call once a frame before tapping: sends the pending release or counts down the pause after
    // it; true while a tap is still under way (nothing else may be tapped then).
    bool Busy();
    // Queues the press on the widget's centre; false when there is no widget.
    bool Tap(ui::Widget* widget);
    int Taps() const { return taps_; }

private:
    bool releasePending_ = false;
    engine::Vector2 releaseAt_{0.0f};
    int cooldown_ = 0;
    int taps_ = 0;
};

}  // namespace fw
