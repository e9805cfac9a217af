#pragma once
// Opens the fail screen of a given track by hand, or closes it.
#include "platform/console/console_command.h"

namespace fw {

class UIFailCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_UI/Fail";
    bool isShow = false;
    int track = 0;
    UIFailCommand();
    void Execute() override;
};

}  // namespace fw
