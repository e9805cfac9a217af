#pragma once
// The screen controller of the reward bursts: a pool of coins made once from the scene view
// "FlyingCoinsView", and SpawnCoins, which bursts some of them out of the reward and flies them
// to the coin bar. The coins in flight are entities of the screens' engine, advanced every frame
// through their node family; the burst's completion callback runs once, when the last coin lands.
#include "contracts/screens/i_flying_coins_controller.h"
#include "platform/ecs/entity.h"
#include "platform/random.h"
#include "screens/framework/controller_base.h"
#include "screens/rewards/flying_coin.h"
#include "screens/rewards/flying_coins_view.h"

#include <functional>
#include <memory>
#include <vector>

namespace fw {

class FlyingCoinsController : public ControllerBase<FlyingCoinsController, FlyingCoinsView>,
                              public IFlyingCoinsController {
public:
    // The share of landing coins that play the collect sound.
    static constexpr float kCollectSoundChance = 0.3f;

    void AddedToEngine(ecs::Engine& aEngine) override;
    void RemovedFromEngine(ecs::Engine& aEngine) override;
    void Update(float deltaTime) override;

    void ShowView() override {}
    void HideView() override {}
    void Release() override { view = nullptr; }

    // Positions in the UI root's coordinates.
    void SpawnCoins(int amount, engine::Vector3 from, engine::Vector3 to) override;
    void OnComplete(std::function<void()> callback) override {
        completeCallback = std::move(callback);
    }
    engine::Event<>& EventCoinSpawn() override { return eventCoinSpawn; }
    engine::Event<>& EventCoinCollect() override { return eventCoinCollect; }

    int SpawnCount() const { return spawnCount; }
    int PoolSize() const { return static_cast<int>(coins.size()); }
    int FreeCount() const;

private:
    int CoinDepth();
    std::shared_ptr<ecs::Entity> MakeCoin(const FlyingCoinsView::CoinKind& kind);
    std::shared_ptr<ecs::Entity> TakeFreeCoin();
    void Collect(const std::shared_ptr<ecs::Entity>& coin);

    std::vector<std::shared_ptr<ecs::Entity>> coins;
    int spawnCount = 0;
    std::function<void()> completeCallback;
    engine::Event<> eventCoinSpawn;
    engine::Event<> eventCoinCollect;
    engine::Xorshift128 random{8128};
};

}  // namespace fw
