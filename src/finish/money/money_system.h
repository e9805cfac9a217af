#pragma once
// The knock-off money: 100 for every rival the player knocks off, kept in the profile (not in the
// wallet) and never reset. Lives in the main scene and listens to the path mover of each track.
#include "contracts/finish/i_money_system.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class ISceneManager;
class IUserConfig;
class IWayPathLoaderMover;

class MoneySystem : public engine::Behaviour, public IMoneySystem {
public:
    // What one knock-off earns.
    static constexpr int kMoneyByEnemy = 100;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool IsEnabled() const override { return isEnabled; }
    void SetIsEnabled(bool value) { isEnabled = value; }
    int Count() const override { return count; }
    // Raises MoneyValueChange, also when the value stays.
    void SetCount(int value);
    engine::Event<MoneyChangeValueArgs>& MoneyValueChange() override { return moneyValueChange; }
    engine::Event<TakeMoneyByEnemyDestroyArgs>& TakeMoneyByEnemyDestroy() override {
        return takeMoneyByEnemyDestroy;
    }

private:
    void ListenToMover(IWayPathLoaderMover* value);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void PathMover_PlayerDestroyEnemy(void* sender);

    bool isEnabled = true;
    int count = 0;
    engine::Event<MoneyChangeValueArgs> moneyValueChange;
    engine::Event<TakeMoneyByEnemyDestroyArgs> takeMoneyByEnemyDestroy;
    engine::Ref<IUserConfig> userConfig;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IWayPathLoaderMover> pathMover;
    engine::Subscriptions subscriptions;
    engine::Subscriptions moverSubscriptions;
};

}  // namespace fw
