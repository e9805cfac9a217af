#pragma once
// The screen's size as the views lay themselves out by it: the UI size and scale, and the safe
// area's insets, announced once per change of the window's pixel size or of its safe area.
#include "contracts/screens/screen_resize_args.h"
#include "platform/event.h"
#include "platform/mathf.h"

#include <functional>

namespace fw {

class IResizeScreenHandler {
public:
    virtual ~IResizeScreenHandler() = default;

    virtual engine::Event<ScreenResizeArgs>& Resized() = 0;
    // The UI size in reference pixels, and the scale from reference to screen pixels.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual float Scale() const = 0;
    // The safe area's insets at the last announcement; views keep their bars and buttons inside.
    virtual ScreenSafeInsets SafeInsets() const = 0;
    // Subscribes; the callback hears the next change, not the current size.
    virtual engine::Connection OnResize(std::function<void(engine::Vector2, float)> aCallback) = 0;
};

}  // namespace fw
