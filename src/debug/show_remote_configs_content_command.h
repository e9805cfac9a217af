#pragma once
// Asks the main scene's debugger to show the remote configuration.
#include "platform/console/console_command.h"

namespace fw {

class ShowRemoteConfigsContentCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_Debug/ShowRemoteConfigsContent";

    ShowRemoteConfigsContentCommand();
    void Execute() override;
};

}  // namespace fw
