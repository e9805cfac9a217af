#include "app/advert_presser.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/review/review_service.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"

namespace fw {

void AdvertPresser::LateUpdate() {
    auto& app = engine::Application::Current();
    if (tap_.Step()) return;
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
    if (button && tap_.Press(button->gameObject()->GetComponent<ui::Widget>())) ++presses_;
}

}  // namespace fw
