#pragma once
#include "platform/event.h"
#include "platform/mathf.h"

namespace fw {

// How far the safe area lies inside each edge of the screen, in UI units: a notch or cut-out at
// the top, a home indicator at the bottom; all 0 on a screen without them.
struct ScreenSafeInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const ScreenSafeInsets&) const = default;
};

// The screen's size in UI units (width, height) and the UI's scale against the reference width.
class ScreenResizeArgs : public engine::EventArgs {
public:
    ScreenResizeArgs(engine::Vector2 screenSize, float scale)
        : screenSize_(screenSize), scale_(scale) {}
    engine::Vector2 ScreenSize() const { return screenSize_; }
    float Scale() const { return scale_; }

private:
    engine::Vector2 screenSize_;
    float scale_;
};

}  // namespace fw
