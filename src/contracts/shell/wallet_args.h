#pragma once
#include "platform/event.h"

namespace fw {

// The coin balance after a change.
class WalletArgs : public engine::EventArgs {
public:
    explicit WalletArgs(int amount) : amount(amount) {}
    int Amount() const { return amount; }

private:
    int amount;
};

}  // namespace fw
