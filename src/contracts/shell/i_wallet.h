#pragma once
#include "contracts/shell/wallet_args.h"
#include "platform/event.h"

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
    // Replaces the balance (the common channel's start grant).
    virtual void SetMoney(int value) = 0;
};

}  // namespace fw
