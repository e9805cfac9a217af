#pragma once
// The count of coins picked up on the tracks, kept across rides.
#include "platform/event.h"

namespace fw {

// The count after a pick-up.
class CoinClaimArgs : public engine::EventArgs {
public:
    explicit CoinClaimArgs(int count) : count(count) {}
    int Count() const { return count; }

private:
    int count;
};

class ICoinSystem {
public:
    virtual ~ICoinSystem() = default;

    virtual int Count() const = 0;
    virtual engine::Event<CoinClaimArgs>& Claim() = 0;
};

}  // namespace fw
