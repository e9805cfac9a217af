#pragma once
// Waits, frame by frame, until the start-up's screens have settled: the first track is ready and
// the loading cover over it has gone. Only then has the lobby (or the special offer the bicycle
// popup prefers) opened, and the lobby closes every result screen as it opens, so a screen opened
// by hand earlier would vanish at once. The debug console's queued lines and the program's screen
// showcases open their screens through it.
#include <memory>

namespace fw {

class StartScreensWait {
public:
    // Frames to wait for the cover after the first Ready before going on anyway (a run that
    // starts the ride at once never takes the cover down through the lobby).
    static constexpr int kCoverFrames = 600;

    // Call once a frame; true from the frame the screens have settled on.
    bool Poll();

private:
    // Set by the level controller's Ready (shared: the callback may come after this is gone).
    std::shared_ptr<bool> readyFlag_;
    bool waiting_ = false;
    bool settled_ = false;
    int framesSinceReady_ = 0;
};

}  // namespace fw
