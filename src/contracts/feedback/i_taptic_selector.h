#pragma once
// The lobby's vibration toggle as the lobby reaches it: the request its buttons raise for the
// switch's new state, and which state it shows, so the lobby can switch the profile and keep the
// toggle in step when the settings panel switches vibration instead.
#include "contracts/feedback/ui_request_taptic_activate.h"
#include "platform/event.h"

namespace fw {

class ITapticSelector {
public:
    virtual ~ITapticSelector() = default;

    virtual engine::Event<UIRequestTapticActivate>& TapticRequestActive() = 0;
    // Whether the "on" button is the one shown.
    virtual bool ShowsActive() const = 0;
    // Only flips the shown button.
    virtual void ChangeActiveStatus() = 0;
};

}  // namespace fw
