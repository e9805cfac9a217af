#pragma once
#include "platform/behaviour.h"

namespace fw {

class IInputHandler;

// Hands the consumers the input producer of the loaded scenes.
class InputHandlerSystem : public engine::Behaviour {
public:
    // The keyboard producer when one is present, otherwise the touch producer; null when there
    // is neither.
    IInputHandler* GetHandler() const;
};

}  // namespace fw
