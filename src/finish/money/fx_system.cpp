/*
 * Restarts one particle effect each time the money system reports a knock-off payment, listening
 * only between OnEnable and OnDisable.
 */
#include "finish/money/fx_system.h"

#include "contracts/finish/i_money_system.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"

namespace fw {

void FXSystem::OnEnable() {
    moneySystem = engine::FindObjectOfType<IMoneySystem>();
    if (auto* money = moneySystem.Get())
        subscriptions.Add(money->TakeMoneyByEnemyDestroy(), this,
                          &FXSystem::MoneySystem_TakeMoneyByEnemyDestroy);
}

void FXSystem::OnDisable() {
    subscriptions.Clear();
}

void FXSystem::MoneySystem_TakeMoneyByEnemyDestroy(void*, const TakeMoneyByEnemyDestroyArgs&) {
    auto* fx = FXPlayer_MoneyByEnemy.Get();
    // The effect is read at each event, so without one the payment simply shows no burst.
    if (!fx) return;
    // From its start, also while the last burst still plays.
    fx->Stop(true);
    fx->Play();
}

}  // namespace fw
