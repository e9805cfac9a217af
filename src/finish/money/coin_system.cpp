/*
 * Keeps the running coin count. Awake reads the stored value, each coin found on enabling reports
 * its pickup to Coin_Claim, and the new total goes out through this system's own claim event.
 * Pickups change only the count in memory.
 */
#include "finish/money/coin_system.h"

#include "contracts/finish/i_coin.h"
#include "contracts/shell/i_level_controller.h"
#include "platform/game_object.h"
#include "platform/prefs.h"

#include <algorithm>
#include <limits>

namespace fw {

void CoinSystem::Awake() {
    // A negative stored value is read as 0.
    count = std::max(0, engine::PlayerPrefs::GetInt(keyCoinsCount, 0));
    claim.Invoke(this, CoinClaimArgs(count));
}

void CoinSystem::OnEnable() {
    coins.clear();
    // Coins are looked up once per enabling; one that appears later is not listened to.
    for (ICoin* coin : engine::FindObjectsOfType<ICoin>()) {
        coins.emplace_back(coin);
        subscriptions.Add(coin->Claim(), this, &CoinSystem::Coin_Claim);
    }
    levelController = engine::FindObjectOfType<ILevelController>();
    if (auto* lc = levelController.Get()) {
        subscriptions.Add(lc->LevelComplete(), this, &CoinSystem::LevelController_LevelComplete);
        subscriptions.Add(lc->LevelFail(), this, &CoinSystem::LevelController_LevelFail);
    }
}

void CoinSystem::OnDisable() {
    subscriptions.Clear();
}

void CoinSystem::Save() {
    engine::PlayerPrefs::SetInt(keyCoinsCount, count);
}

void CoinSystem::Coin_Claim(void*) {
    // At the largest int the count stays put instead of overflowing, and the event is still
    // raised.
    if (count < std::numeric_limits<int>::max()) ++count;
    claim.Invoke(this, CoinClaimArgs(count));
}

void CoinSystem::LevelController_LevelComplete(void*, const LevelArgs&) {
    Save();
}

void CoinSystem::LevelController_LevelFail(void*, const LevelFailArgs&) {
    Save();
}

}  // namespace fw
