#pragma once
// The interface of the program's face, the part that talks to the platform: the SDL window with
// its input, clock and screen, or the headless face of tests and the autopilot. The application
// asks it for input, frame time and screen size and lets it present each frame.
#include <string>
#include <vector>

#include "platform/input.h"

namespace fw::engine {

class IPlatformFace {
public:
    virtual ~IPlatformFace() = default;
    virtual bool headless() const = 0;
    // Appends what happened since the last frame.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Real seconds since the previous frame; a windowed face waits here to keep the frame rate
    // (frames per second).
    virtual double NextFrameTime(int targetFrameRate) = 0;
    virtual void Present() {}
    virtual ScreenInfo screen() const = 0;
    // The system language as the platform names it ("English", "Chinese (Simplified)", ...).
    virtual std::string systemLanguage() const = 0;
};

}  // namespace fw::engine
