#pragma once
// What the lobby's vibration and sound toggles ask for: the switch's new state.
#include "platform/event.h"

namespace fw {

class UIRequestTapticActivate : public engine::EventArgs {
public:
    explicit UIRequestTapticActivate(bool isActive) : isActive(isActive) {}
    bool IsActive() const { return isActive; }

private:
    bool isActive;
};

class UIRequestSoundActivate : public engine::EventArgs {
public:
    explicit UIRequestSoundActivate(bool isActive) : isActive(isActive) {}
    bool IsActive() const { return isActive; }

private:
    bool isActive;
};

}  // namespace fw
