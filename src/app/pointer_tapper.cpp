/*
 * Splits a tap over several frames: Tap queues the move and the down, the next Busy queues the up
 * at the same spot, and two further calls return true before one returns false and Tap may follow.
 */
#include "app/pointer_tapper.h"

#include "platform/application.h"
#include "platform/ui/widget.h"

namespace fw {

bool PointerTapper::Busy() {
    auto& app = engine::Application::Current();
    if (releasePending_) {
        app.QueueInput({engine::InputEvent::Type::PointerUp, releaseAt_});
        releasePending_ = false;
        // The widgets need a frame to hear the release before the next press.
        cooldown_ = 2;
        return true;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return true;
    }
    return false;
}

bool PointerTapper::Tap(ui::Widget* widget) {
    if (!widget) return false;
    const auto corners = widget->ScreenCorners();
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    auto& app = engine::Application::Current();
    app.QueueInput({engine::InputEvent::Type::PointerMove, centre});
    app.QueueInput({engine::InputEvent::Type::PointerDown, centre});
    releaseAt_ = centre;
    releasePending_ = true;
    // Counted at the press, so Taps() includes a tap whose release is still pending.
    ++taps_;
    return true;
}

}  // namespace fw
