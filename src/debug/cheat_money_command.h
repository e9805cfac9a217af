#pragma once
// Adds coins to the stored wallet.
#include "platform/console/console_command.h"

namespace fw {

class CheatMoneyCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_Cheats/AddMoney";
    int MoneyAmount = 0;
    CheatMoneyCommand();
    void Execute() override;
};

}  // namespace fw
