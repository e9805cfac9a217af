#pragma once
// A tap on a widget through the real pointer path, as a finger makes it: the move and the press on
// the widget's centre now, the release in the next frame, then two quiet frames for the widgets
// to hear it before the next tap. Whoever presses buttons for a run nobody sits at uses it.
#include "platform/mathf.h"

namespace fw {

namespace ui {
class Widget;
}  // namespace ui

class PointerPress {
public:
    // Queues the press on the widget's centre; false without a widget.
    bool Press(ui::Widget* widget);
    // Advances a tap in progress by one frame; true while it is still busy (then press nothing).
    bool Step();

private:
    bool releasePending = false;
    engine::Vector2 releaseAt{0.0f};
    int cooldown = 0;
};

}  // namespace fw
