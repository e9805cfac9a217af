#pragma once
#include "contracts/ride/iput_handler_args.h"
#include "platform/event.h"

namespace fw {

// A producer of the two steering streams: X (sideways) and Z (forward drive). Each stream has
// a start, a value every frame while the gesture lasts, and a finish.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;

    virtual engine::Event<>& HandleXStart() = 0;
    virtual engine::Event<>& HandleXFinish() = 0;
    virtual engine::Event<>& HandleZStart() = 0;
    virtual engine::Event<>& HandleZFinish() = 0;
    virtual engine::Event<IputHandlerArgs>& HandleX() = 0;
    virtual engine::Event<IputHandlerArgs>& HandleZ() = 0;
};

}  // namespace fw
