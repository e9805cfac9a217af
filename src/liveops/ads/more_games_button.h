#pragma once
// The more-games button: on the "oppo" channel a click opens the store's more-games page; on
// every other channel the button is removed.
#include "platform/behaviour.h"
#include "platform/event.h"

namespace fw {

class MoreGamesButton : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::ScopedConnection click;
};

}  // namespace fw
