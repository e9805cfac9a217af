#pragma once
// The burst of money shown at every knock-off that earns knock-off money.
#include "contracts/finish/money_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

namespace render {
class ParticleSystem;
}

class IMoneySystem;

class FXSystem : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<render::ParticleSystem> FXPlayer_MoneyByEnemy;

    void OnEnable() override;
    void OnDisable() override;

private:
    void MoneySystem_TakeMoneyByEnemyDestroy(void* sender, const TakeMoneyByEnemyDestroyArgs& e);

    engine::Ref<IMoneySystem> moneySystem;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
