/*
 * Follows one press of the primary pointer and feeds both steering streams from it. The last
 * pointer position is kept between frames, the horizontal movement since then goes out as a speed
 * on X, and both axes start and finish together.
 */
#include "ride/input/input_handler_mobile.h"

#include "platform/input.h"
#include "platform/time.h"

namespace fw {

void InputHandlerMobile::Update() {
    using engine::Input;
    if (isHandleStarted && Input::GetMouseButtonUp(0)) {
        isHandleStarted = false;
        handleXFinish.Invoke(this);
        handleZFinish.Invoke(this);
    } else if (!isHandleStarted && Input::GetMouseButtonDown(0)) {
        const engine::Vector2 p = Input::mousePosition();
        // The pointer's y counts from the bottom edge: on a screen 1800 high, a press at y 1600 is
        // 200 from the top and starts nothing.
        if (static_cast<float>(engine::Screen::height()) - p.y > TopDeadZone) {
            isHandleStarted = true;
            lastHandlePosition = engine::Vector3(p, 0.0f);
            handleXStart.Invoke(this);
            handleZStart.Invoke(this);
        }
    }

    if (isHandleStarted) {
        const engine::Vector3 current(Input::mousePosition(), 0.0f);
        const engine::Vector3 delta = current - lastHandlePosition;
        lastHandlePosition = current;
        const float value = delta.x *
                            (ReferenceWidth / static_cast<float>(engine::Screen::width())) *
                            Sensitivity / engine::Time::deltaTime();
        handleXEvent.Invoke(this, IputHandlerArgs(value));
        handleZEvent.Invoke(this, IputHandlerArgs(1.0f));
    }
}

void InputHandlerMobile::CancelGestures() {
    isHandleStarted = false;
}

}  // namespace fw
