/*
 * Passes the console's MoneyAmount field straight to the wallet's static cheat entry, with no
 * range check here.
 */
#include "debug/cheat_money_command.h"

#include "shell/profile/wallet.h"

namespace fw {

CheatMoneyCommand::CheatMoneyCommand() : ConsoleCommand(kPath) {
    AddField(console::ConsoleField::Int("MoneyAmount", MoneyAmount));
}

void CheatMoneyCommand::Execute() {
    Wallet::AddCheatsMoney(MoneyAmount);
}

}  // namespace fw
