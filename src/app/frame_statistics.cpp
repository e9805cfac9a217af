/*
 * Keeps running totals of what frames cost and formats them as one line of means and maxima.
 * Update first times the gap since its previous call, then adds the renderer's counts. The two
 * halves count their frames separately, so a run that renders nothing still gets frame times.
 */
#include "app/frame_statistics.h"

#include "platform/render/renderer.h"

#include <fmt/format.h>

#include <algorithm>

namespace fw {

std::string FrameStatistics::Summary() const {
    return Format(totals_);
}

std::string FrameStatistics::Format(const Totals& t) {
    // At least 1, so a run without frames prints zeros instead of dividing by zero.
    const double frames = static_cast<double>(std::max<std::int64_t>(t.frames, 1));
    const double timed = static_cast<double>(std::max<std::int64_t>(t.timedFrames, 1));
    return fmt::format(
        ", draw calls {:.0f} (max {}), triangles {:.0f} (max {}), frame time {:.2f} ms (max "
        "{:.2f} ms)",
        static_cast<double>(t.drawCalls) / frames, t.maxDrawCalls,
        static_cast<double>(t.triangles) / frames, t.maxTriangles, 1e3 * t.frameSeconds / timed,
        1e3 * t.maxFrameSeconds);
}

void FrameStatistics::Update() {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier time point, so three updates give two timed gaps.
    if (timing_) {
        const double seconds = std::chrono::duration<double>(now - last_).count();
        totals_.frameSeconds += seconds;
        totals_.maxFrameSeconds = std::max(totals_.maxFrameSeconds, seconds);
        ++totals_.timedFrames;
    }
    last_ = now;
    timing_ = true;

    const render::Renderer* renderer = render::Renderer::Find();
    if (!renderer || renderer->frameNumber() == 0) return;
    const render::FrameStats& s = renderer->stats();
    ++totals_.frames;
    totals_.drawCalls += s.drawCalls;
    totals_.maxDrawCalls = std::max<std::int64_t>(totals_.maxDrawCalls, s.drawCalls);
    totals_.triangles += s.triangles;
    totals_.maxTriangles = std::max(totals_.maxTriangles, s.triangles);
}

}  // namespace fw
