#pragma once
// The distance reward of a ride: metres of net progress towards the finish line along +z, paid
// when a bonus track is finished.
#include "platform/event.h"

namespace fw {

// Progress (m) since the start, the reward so far, and the whole distance (m) to the finish line.
class BonusTrackRewardCounterArgs : public engine::EventArgs {
public:
    BonusTrackRewardCounterArgs(float distance, float rewardAmount, float fullDistance)
        : distance(distance), rewardAmount(rewardAmount), fullDistance(fullDistance) {}
    float Distance() const { return distance; }
    float RewardAmount() const { return rewardAmount; }
    float FullDistance() const { return fullDistance; }

private:
    float distance;
    float rewardAmount;
    float fullDistance;
};

class IBonusBonusTrackRewardCounter {
public:
    virtual ~IBonusBonusTrackRewardCounter() = default;

    // Raised every frame while counting.
    virtual engine::Event<BonusTrackRewardCounterArgs>& UpdateValues() = 0;
    // m along z from the start, 0 to 100000.
    virtual float Distance() const = 0;
    virtual float RewardAmount() const = 0;
    // m along z from the start to the finish line.
    virtual float FullDistance() const = 0;
};

}  // namespace fw
