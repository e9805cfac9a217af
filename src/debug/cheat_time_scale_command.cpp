/*
 * Hands the entered factor to the engine's clock, after turning away negative values, which leave
 * the current scale unchanged.
 */
#include "debug/cheat_time_scale_command.h"

#include "platform/log.h"
#include "platform/time.h"

namespace fw {

CheatTimeScaleCommand::CheatTimeScaleCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Float("TimeScale", TimeScale));
}

void CheatTimeScaleCommand::Execute() {
    // Zero passes this check and is applied like a positive factor.
    if (TimeScale < 0.0f) {
        engine::Log::Error("[DebugConsole] {}: TimeScale {} is below 0", kPath, TimeScale);
        return;
    }
    engine::Time::SetTimeScale(TimeScale);
}

}  // namespace fw
