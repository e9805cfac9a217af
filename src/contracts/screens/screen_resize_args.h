#pragma once
#include "platform/event.h"
#include "platform/mathf.h"

namespace fw {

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
