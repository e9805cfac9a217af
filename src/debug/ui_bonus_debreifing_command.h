#pragma once
// Opens the bonus win screen by hand (bonus track 1, reward 200, the distance given), or closes it.
#include "platform/console/console_command.h"

namespace fw {

class UIBonusDebreifingCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_UI/BonusDebreifing";
    bool isShow = false;
    int distance = 0;  // metres
    UIBonusDebreifingCommand();
    void Execute() override;
};

}  // namespace fw
