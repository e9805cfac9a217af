#include "app/advert_presser.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/review/review_service.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"

namespace fw {

void AdvertPresser::LateUpdate() {
    auto& app = engine::Application::Current();
    if (releasePending_) {
        app.QueueInput({engine::InputEvent::Type::PointerUp, releaseAt_});
        releasePending_ = false;
        // The widgets need a frame to hear the release before the next press.
        cooldown_ = 2;
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    auto& overlay = sdk::PublisherSdk::Get().Overlay();
    if (const auto* showing = overlay.Current()) {
        ui::Button* close = overlay.CloseButton();
        if (close && (mode == sdk::AdsMode::Close || showing->WatchedToEnd())) Press(close);
        return;
    }
    auto* service = app.FindModule<review::ReviewService>();
    if (!service || !service->Dialog().IsShowing()) return;
    auto& dialog = service->Dialog();
    if (dialog.Stars() < 5)
        Press(dialog.StarButton(5));
    else
        Press(dialog.SubmitButton());
}

void AdvertPresser::Press(ui::Button* button) {
    if (!button) return;
    auto* widget = button->gameObject()->GetComponent<ui::Widget>();
    if (!widget) return;
    const auto corners = widget->ScreenCorners();
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    auto& app = engine::Application::Current();
    app.QueueInput({engine::InputEvent::Type::PointerMove, centre});
    app.QueueInput({engine::InputEvent::Type::PointerDown, centre});
    releaseAt_ = centre;
    releasePending_ = true;
    ++presses_;
}

}  // namespace fw
