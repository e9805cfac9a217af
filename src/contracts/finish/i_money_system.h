#pragma once
// The knock-off money: every rival the player knocks off earns a fixed sum, kept in the profile
// apart from the wallet's coins.
#include "contracts/finish/money_args.h"
#include "platform/event.h"

namespace fw {

class IMoneySystem {
public:
    virtual ~IMoneySystem() = default;

    // False: knock-offs earn nothing.
    virtual bool IsEnabled() const = 0;
    virtual int Count() const = 0;
    // Raised at every write of the total, changed or not.
    virtual engine::Event<MoneyChangeValueArgs>& MoneyValueChange() = 0;
    virtual engine::Event<TakeMoneyByEnemyDestroyArgs>& TakeMoneyByEnemyDestroy() = 0;
};

}  // namespace fw
