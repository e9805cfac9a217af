#pragma once
// The burst of coins that flies from a reward to the in-game coin bar, as the result screens
// ask for it. Positions are in the UI root's coordinates.
#include "platform/event.h"

#include <functional>

#include "platform/mathf.h"

namespace fw {

class IFlyingCoinsController {
public:
    virtual ~IFlyingCoinsController() = default;

    virtual void SpawnCoins(int amount, engine::Vector3 from, engine::Vector3 to) = 0;
    // Runs once when the last coin of the burst has arrived, then is cleared.
    virtual void OnComplete(std::function<void()> callback) = 0;
    virtual engine::Event<>& EventCoinSpawn() = 0;
    virtual engine::Event<>& EventCoinCollect() = 0;
};

}  // namespace fw
