#pragma once
#include "contracts/shell/i_wallet.h"
#include "platform/behaviour.h"

namespace fw {

// The coin balance, stored under "FinishCoins" at every change and announced after it.
class Wallet : public engine::Behaviour, public IWallet {
public:
    static constexpr const char* playerPrefsKey = "FinishCoins";
    // Stored state is loaded before the level flow reads it.
    static constexpr int kExecutionOrder = -100;

    void Awake() override;

    engine::Event<WalletArgs>& ChangeAmount() override { return changeAmount; }
    int Money() const override { return money; }
    bool SpendMoney(int value) override;
    void AddMoney(int value) override;
    void SetMoney(int value) override;

    // Debug tools: adds to the wallet of the loaded scenes.
    static void AddCheatsMoney(int amount);

private:
    void Save();

    engine::Event<WalletArgs> changeAmount;
    int money = 0;
};

}  // namespace fw
