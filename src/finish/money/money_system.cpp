/*
 * Keeps a running total that Start reads from the user config and that grows by a fixed sum
 * whenever the current path mover reports a destroyed enemy. Changes pass through SetCount, which
 * tells the listeners. The mover has its own subscription set, so a scene load can replace it
 * without dropping the scene handler.
 */
#include "finish/money/money_system.h"

#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"
#include "platform/log.h"

#include <limits>

namespace fw {

void MoneySystem::OnEnable() {
    userConfig = engine::FindObjectOfType<IUserConfig>();
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &MoneySystem::SceneManager_SceneLoadComplete);
    ListenToMover(engine::FindObjectOfType<IWayPathLoaderMover>());
}

void MoneySystem::OnDisable() {
    subscriptions.Clear();
    ListenToMover(nullptr);
}

void MoneySystem::Start() {
    // OnEnable may have run before the config could be found, so it is looked up again; without
    // one the total starts at 0.
    if (!userConfig) userConfig = engine::FindObjectOfType<IUserConfig>();
    SetCount(userConfig ? userConfig->PlayerMoneyValue() : 0);
}

void MoneySystem::SetCount(int value) {
    count = value;
    moneyValueChange.Invoke(this, MoneyChangeValueArgs(count));
}

void MoneySystem::ListenToMover(IWayPathLoaderMover* value) {
    if (value && pathMover.Get() == value) return;
    moverSubscriptions.Clear();
    pathMover = value;
    if (value)
        moverSubscriptions.Add(value->PlayerDestroyEnemy(), this,
                               &MoneySystem::PathMover_PlayerDestroyEnemy);
}

// The path mover comes with each track with rivals.
void MoneySystem::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    ListenToMover(engine::FindObjectOfType<IWayPathLoaderMover>());
}

void MoneySystem::PathMover_PlayerDestroyEnemy(void*) {
    if (!isEnabled) return;
    // The stored total is an int; a total at its top stays there rather than turning negative.
    if (count > std::numeric_limits<int>::max() - kMoneyByEnemy) {
        // Reached from 2,147,483,548 up, where another 100 would no longer fit below
        // 2,147,483,647.
        engine::Log::Warning("[MoneySystem] the knock-off money is at its highest, {}", count);
        SetCount(std::numeric_limits<int>::max());
    } else {
        SetCount(count + kMoneyByEnemy);
    }
    // Sent after SetCount, so a listener that reads Count sees the new total. It carries the full
    // 100 even when the total was capped.
    takeMoneyByEnemyDestroy.Invoke(this, TakeMoneyByEnemyDestroyArgs(kMoneyByEnemy));
}

}  // namespace fw
