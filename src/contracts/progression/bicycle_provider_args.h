#pragma once
// What the catalogue announces when a bicycle becomes the selected one: the bicycle, its unlock
// track and whether it may be ridden by its own unlock rule at that moment.
#include "contracts/progression/bicycle_unlock.h"
#include "platform/event.h"

#include <utility>

namespace fw {

class BicycleProviderArgs : public engine::EventArgs {
public:
    BicycleProviderArgs(BicycleUnlock entry, bool isUnlocked, bool isUnlockedByReward = false)
        : bicycleType(entry.BicycleType),
          trackIdToUnlock(entry.TrackToUnlock),
          isUnlockedByReward(isUnlockedByReward),
          isUnlocked(isUnlocked),
          bicycleUnlock(std::move(entry)) {}

    CycleId BicycleType() const { return bicycleType; }
    int TrackIdToUnlock() const { return trackIdToUnlock; }
    // Always false as the catalogue raises it.
    bool IsUnlockedByReward() const { return isUnlockedByReward; }
    bool IsUnlocked() const { return isUnlocked; }
    const BicycleUnlock& Entry() const { return bicycleUnlock; }

private:
    CycleId bicycleType;
    int trackIdToUnlock;
    bool isUnlockedByReward;
    bool isUnlocked;
    BicycleUnlock bicycleUnlock;
};

}  // namespace fw
