/*
 * Queues a tap as input events: Press sends the move and the down and notes the spot, and Step,
 * called once a frame, sends the up there, returns true for two more calls and then false.
 */
#include "app/pointer_press.h"

#include "platform/application.h"
#include "platform/ui/widget.h"

namespace fw {

bool PointerPress::Press(ui::Widget* widget) {
    if (!widget) return false;
    const auto corners = widget->ScreenCorners();
    // Corners 0 and 2 must be diagonally opposite for this to be the centre.
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    auto& app = engine::Application::Current();
    app.QueueInput({engine::InputEvent::Type::PointerMove, centre});
    app.QueueInput({engine::InputEvent::Type::PointerDown, centre});
    releaseAt = centre;
    releasePending = true;
    return true;
}

bool PointerPress::Step() {
    if (releasePending) {
        engine::Application::Current().QueueInput({engine::InputEvent::Type::PointerUp, releaseAt});
        releasePending = false;
        // The widgets need a frame to hear the release before the next press.
        cooldown = 2;
        return true;
    }
    if (cooldown > 0) {
        --cooldown;
        return true;
    }
    return false;
}

}  // namespace fw
