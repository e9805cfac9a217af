#pragma once
#include "platform/event.h"

namespace fw {

// The danger sensor on the front wheel: reports trees and danger objects at any speed.
class IFrontWheel {
public:
    virtual ~IFrontWheel() = default;
    virtual engine::Event<>& ContactWithDanger() = 0;
};

}  // namespace fw
