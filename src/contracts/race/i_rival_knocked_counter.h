#pragma once
// The rivals the player knocked off since the track was last loaded.

namespace fw {

class IRivalKnockedCounter {
public:
    virtual ~IRivalKnockedCounter() = default;

    virtual int Counter() const = 0;
};

}  // namespace fw
