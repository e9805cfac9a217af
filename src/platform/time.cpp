/*
 * Answers time queries from the current Application's clock and checks new settings before storing
 * them. It advances nothing itself.
 */
#include "platform/time.h"

#include "platform/application.h"
#include "platform/log.h"

#include <cmath>

namespace fw::engine {
namespace {
Clock& C() {
    return Application::Current().clock();
}
}  // namespace

float Time::deltaTime() {
    // Code shared by frame and fixed updates can thus use deltaTime in both.
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // NaN fails the comparison; infinity needs the second test. A refused value leaves the old
    // step in place.
    if (!(step >= 0.0001f) || !std::isfinite(step)) {
        Log::Error("Time: refused fixed step {}", step);
        return;
    }
    C().fixedDeltaTime = step;
}
float Time::time() {
    // A float loses precision as time grows: past 65536 seconds its steps are about 0.008, so long
    // sums should use timeAsDouble.
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtime);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Error("Time: refused time scale {}", scale);
        return;
    }
    C().timeScale = scale;
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    // Unlike the time scale, zero is refused here.
    if (!(seconds > 0.0f)) {
        Log::Error("Time: refused maximum frame time {}", seconds);
        return;
    }
    C().maximumDeltaTime = seconds;
}
int Time::frameCount() {
    return C().frameCount;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep;
}

}  // namespace fw::engine
