#pragma once
// Grants one race on the current bicycle as a rewarded advert would, and starts it when the
// lobby is shown.
#include "platform/console/console_command.h"

namespace fw {

class CheatBicycleUnlockCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_Cheats/BicycleUnlock";
    bool IsUnlock = false;
    CheatBicycleUnlockCommand();
    void Execute() override;
};

}  // namespace fw
