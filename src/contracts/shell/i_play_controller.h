#pragma once
#include "contracts/shell/level_args.h"
#include "platform/event.h"

namespace fw {

// Turns the play action into the start of the ride.
class IPlayController {
public:
    virtual ~IPlayController() = default;

    virtual engine::Event<LevelArgs>& StartPlaying() = 0;
    // Starts the ride if the chosen bicycle may be ridden; false (and nothing raised) otherwise.
    virtual bool TryPlay() = 0;
    // Starts the ride without the bicycle check (continuing after a revive).
    virtual void Play() = 0;
};

}  // namespace fw
