#pragma once
#include "platform/event.h"

namespace fw {

// One value of an input stream: the sideways steering value or the forward drive value.
class IputHandlerArgs : public engine::EventArgs {
public:
    explicit IputHandlerArgs(float value) : value(value) {}

    float Value() const { return value; }

private:
    float value;
};

}  // namespace fw
