#pragma once
#include "ride/input/input_producer.h"

namespace fw {

// Arrow keys as the steering streams, for the desktop build: left/right steer, up/down drive.
class InputHandler : public InputProducer {
public:
    void Update() override;

protected:
    void CancelGestures() override;

private:
    bool isHandleXStarted = false;
    bool isHandleZStarted = false;
    float handleX = 0.0f;
    float handleZ = 0.0f;
};

}  // namespace fw
