#pragma once
// What the frames of a run cost, for the run summary that --stats extends: the renderer's draw
// calls and triangles of each rendered frame (none in a headless run, which draws nothing) and
// the wall time from one frame to the next, each as the mean and the largest over the run.
#include "platform/behaviour.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace fw {

class FrameStatistics : public engine::Behaviour {
public:
    struct Totals {
        std::int64_t frames = 0;  // frames whose statistics were read
        std::int64_t drawCalls = 0, maxDrawCalls = 0;
        std::int64_t triangles = 0, maxTriangles = 0;
        double frameSeconds = 0.0, maxFrameSeconds = 0.0;  // wall time from frame to frame
        std::int64_t timedFrames = 0;
    };

    const Totals& totals() const { return totals_; }
    // ", draw calls 84 (max 120), triangles 61000 (max 90000), frame time 1.20 ms (max 8.40 ms)"
    std::string Summary() const;
    static std::string Format(const Totals& totals);

    // Reads the statistics of the frame rendered last, before this frame's render replaces them.
    void Update() override;

private:
    Totals totals_;
    std::chrono::steady_clock::time_point last_{};
    bool timing_ = false;
};

}  // namespace fw
