#pragma once
// The catalogue's unlock book as the shop reaches it: the unlock test of any entry, switching the
// lobby's bicycle to an entry, the rewarded-advert count of an advert bicycle and the exchange
// unlock. The catalogue component implements it next to IBicyclesDictionary.
#include "contracts/progression/bicycle_unlock.h"

namespace fw {

class IBicyclesCollection {
public:
    virtual ~IBicyclesCollection() = default;

    // Whether the entry is unlocked, whichever of the three ways it unlocks.
    virtual bool IsBicycleUnlock(const BicycleUnlock& bicycleUnlock) const = 0;
    // Makes the entry of the same type current (not on level 1) and announces it.
    virtual void SwitchToBicycle(const BicycleUnlock& bicycleUnlock) = 0;
    // One more rewarded advert towards an RVUnlock bicycle; whether it is now unlocked.
    virtual bool AddUnlockRVTime(const BicycleUnlock& bicycleUnlock) = 0;
    virtual int GetUnlockRVTime(const BicycleUnlock& bicycleUnlock) const = 0;
    // Stores an ExchangeUnlock bicycle as unlocked for good; false for the other kinds.
    virtual bool UnlockExchangeTypeBicycle(const BicycleUnlock& bicycleUnlock) = 0;
};

}  // namespace fw
