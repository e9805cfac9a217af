#pragma once
// Opens the bonus fail screen by hand (the bonus-track header as its caption, reward 200, the
// distance given), or closes it.
#include "platform/console/console_command.h"

namespace fw {

class UIBonusFailCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_UI/BonusFail";
    bool isShow = false;
    int distance = 0;  // metres
    UIBonusFailCommand();
    void Execute() override;
};

}  // namespace fw
