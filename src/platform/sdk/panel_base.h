#pragma once
// The SDK's base of a panel the game shows over its screens (pause, exit): shown and hidden by
// activating its object, remembering whether it shows.
#include "platform/behaviour.h"
#include "platform/game_object.h"

namespace fw::sdk {

class PanelBase : public engine::Behaviour {
public:
    virtual void Show() {
        isShowing = true;
        gameObject()->SetActive(true);
    }
    virtual void Hide() {
        isShowing = false;
        gameObject()->SetActive(false);
    }
    bool isShowing = false;
};

}  // namespace fw::sdk
