#pragma once
#include "platform/event.h"

namespace fw {

// The rider's new invulnerability state.
class PlayerInvulArgs : public engine::EventArgs {
public:
    explicit PlayerInvulArgs(bool isInvul) : isInvul(isInvul) {}

    bool IsInvul() const { return isInvul; }

private:
    bool isInvul;
};

}  // namespace fw
