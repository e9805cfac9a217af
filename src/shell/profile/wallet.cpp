/*
 * Holds the coin balance in memory after loading it once in Awake. Spending, adding and setting
 * all end in Save, which stores the new balance and then tells the listeners.
 */
#include "shell/profile/wallet.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fw {

namespace {

// The balance stays an int: a sum beyond its range stops at the end instead of wrapping.
int Saturate(std::int64_t v) {
    // The sum arrives in 64 bits, so 2147483647 plus 1 is seen as 2147483648 and comes back as
    // 2147483647.
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    if (v < lo || v > hi)
        engine::Log::Warning("[Wallet] balance {} is out of range; keeping {}", v,
                             std::clamp(v, lo, hi));
    return static_cast<int>(std::clamp(v, lo, hi));
}

}  // namespace

void Wallet::Awake() {
    // A negative balance is kept as stored.
    money = engine::PlayerPrefs::GetInt(playerPrefsKey, 0);
}

bool Wallet::SpendMoney(int value) {
    // An exact match is enough: a balance of 50 can pay 50 and ends at 0.
    if (money < value) return false;
    money = Saturate(static_cast<std::int64_t>(money) - value);
    Save();
    return true;
}

void Wallet::AddMoney(int value) {
    money = Saturate(static_cast<std::int64_t>(money) + value);
    Save();
}

void Wallet::SetMoney(int value) {
    money = value;
    Save();
}

// Storing comes first, so a listener that reads the preference store finds the new balance there.
void Wallet::Save() {
    engine::PlayerPrefs::SetInt(playerPrefsKey, money);
    changeAmount.Invoke(this, WalletArgs(money));
}

void Wallet::AddCheatsMoney(int amount) {
    auto* wallet = engine::FindObjectOfType<Wallet>();
    if (!wallet) {
        engine::Log::Error("[Wallet] no wallet loaded to add {} coins to", amount);
        return;
    }
    // Goes through AddMoney, so the coins are clamped, stored and announced like earned ones.
    wallet->AddMoney(amount);
}

}  // namespace fw
