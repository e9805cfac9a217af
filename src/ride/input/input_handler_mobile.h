#pragma once
#include "platform/mathf.h"
#include "ride/input/input_producer.h"

namespace fw {

// Turns a drag of the primary pointer into the steering streams: the horizontal drag speed
// steers, a finger that is down drives forward.
class InputHandlerMobile : public InputProducer {
public:
    // Presses this close to the top edge (pixels) belong to the interface buttons there.
    static constexpr float TopDeadZone = 250.0f;
    // Drags are measured in pixels of a screen this wide, so wider screens steer alike.
    static constexpr float ReferenceWidth = 828.0f;

    // Factor from the drag speed (reference pixels per second) to the steering value.
    float Sensitivity = 5000.0f;

    void Update() override;

protected:
    void CancelGestures() override;

private:
    bool isHandleStarted = false;
    engine::Vector3 lastHandlePosition{0.0f};
};

}  // namespace fw
