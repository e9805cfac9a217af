#pragma once
// Makes later track loads start the rider at the marker near the finish.
#include "platform/console/console_command.h"

namespace fw {

class CheatPlayerSpawnCloseToFinishCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_Cheats/PlayerSpawnCloseToFinish";
    bool IsDebugSpawn = false;
    CheatPlayerSpawnCloseToFinishCommand();
    void Execute() override;
};

}  // namespace fw
