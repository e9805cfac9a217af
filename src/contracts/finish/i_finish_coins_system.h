#pragma once
// The payer of the finish: the first plate the ride sphere touches pays its amount into the
// wallet, and a finished bonus track pays the distance reward.
#include "contracts/finish/finish_coins_args.h"
#include "platform/event.h"

namespace fw {

class IFinishCoinsSystem {
public:
    virtual ~IFinishCoinsSystem() = default;

    virtual engine::Event<FinishCoinsSystemArgs>& AmountChange() = 0;
    virtual engine::Event<FinishCoinsLoadedArgs>& AmountLoad() = 0;
    virtual engine::Event<FinishCoinsSystemArgs>& AmountCurrentLevelChange() = 0;
    virtual engine::Event<FinishCoinsClaimArgs>& ClaimPlate() = 0;
    virtual engine::Event<FinishCoinsSystemReadyArgs>& Ready() = 0;
    // The wallet balance as last seen.
    virtual int Amount() const = 0;
    // The plate coins paid on the current track so far.
    virtual int AmountCurrentLevel() const = 0;
};

}  // namespace fw
