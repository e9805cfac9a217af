#pragma once
#include "platform/event.h"
#include "shell/profile/wallet_args.h"

namespace fw {

// The player's coin balance.
class IWallet {
public:
    virtual ~IWallet() = default;

    virtual engine::Event<WalletArgs>& ChangeAmount() = 0;
    virtual int Money() const = 0;
    // False, and nothing changed, when the balance is below value.
    virtual bool SpendMoney(int value) = 0;
    virtual void AddMoney(int value) = 0;
};

}  // namespace fw
