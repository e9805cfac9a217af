#pragma once
// The player's place in the race, recomputed every frame from the distances to the finish line.
#include "platform/event.h"

namespace fw {

// The place; 1 is leading.
class LeaderPositionArgs : public engine::EventArgs {
public:
    explicit LeaderPositionArgs(int position) : position(position) {}
    int Position() const { return position; }

private:
    int position;
};

class ILeaderController {
public:
    virtual ~ILeaderController() = default;

    virtual engine::Event<LeaderPositionArgs>& ChangeLeaderPosition() = 0;
    virtual int CurrentPosition() const = 0;
};

}  // namespace fw
