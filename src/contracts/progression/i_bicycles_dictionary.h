#pragma once
// The bicycle catalogue as the rest of the game sees it: the current bicycle, whether it may be
// ridden, the carousel moves and the one-race trial. Its SelectBicycle tells the ride, the rider,
// the plates and the upgrade store which bicycle is selected.
#include "contracts/progression/bicycle_provider_args.h"
#include "contracts/progression/bicycle_unlock.h"
#include "platform/event.h"

#include <vector>

namespace fw {

class IBicyclesDictionary {
public:
    virtual ~IBicyclesDictionary() = default;

    virtual engine::Event<BicycleProviderArgs>& SelectBicycle() = 0;
    // Whether the next race may start on the current bicycle (unlocked, or on a trial).
    virtual bool IsCurrentBicycleCanPlay() const = 0;
    // Whether the current bicycle is unlocked, whichever of the three ways it unlocks.
    virtual bool IsCurrentBicycleUnlockedByTrack() const = 0;
    virtual CycleId BicycleTypeAtTrackStart() const = 0;
    virtual void SetBicycleTypeAtTrackStart(CycleId value) = 0;
    virtual const std::vector<BicycleUnlock>& GetBicyclesList() const = 0;
    // The types tried once through a rewarded advert, in identifier order.
    virtual std::vector<CycleId> GetTypesUnlockedByRV() const = 0;
    virtual const BicycleUnlock& GetCurrentBicycle() const = 0;
    // Whether some bicycle is still a candidate for the special offer.
    virtual bool HasLockedBicycleForPromo() const = 0;
    // Always false; nothing asks it.
    virtual bool HasLockedBicycle() const = 0;
    virtual void SelectNextBicycle() = 0;
    virtual void SelectPreviousBicycle() = 0;
    virtual void SelectBicycleByType(CycleId bicycleType) = 0;
    // Announces the current bicycle again; the lobby calls it every time it is shown.
    virtual void Reinitialize() = 0;
    // Allows one race on the current bicycle although it is locked.
    virtual void UnlockCurrentBicycle() = 0;
    // Announces the current bicycle again without moving (after its unlock state changed).
    virtual void RefreshBicycle() = 0;
    // One more rewarded advert towards an RVUnlock bicycle; whether it is now unlocked (false
    // for the other kinds).
    virtual bool AddUnlockRVTime(const BicycleUnlock& bicycleUnlock) = 0;
    // The rewarded adverts watched so far towards an RVUnlock bicycle (0 for the other kinds).
    virtual int GetUnlockRVTime(const BicycleUnlock& bicycleUnlock) const = 0;
};

}  // namespace fw
