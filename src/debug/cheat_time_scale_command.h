#pragma once
// Sets the game's time scale (slow motion below 1, fast forward above).
#include "platform/console/console_command.h"

namespace fw {

class CheatTimeScaleCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_Cheats/TimeScale";
    float TimeScale = 1.0f;
    CheatTimeScaleCommand();
    void Execute() override;
};

}  // namespace fw
