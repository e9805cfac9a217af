/*
 * Makes at most one press per late update, and none while the tapper is busy; an open advert card
 * holds back the rating dialog even when its button cannot be pressed yet.
 */
#include "app/advert_presser.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/review/review_service.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"

namespace fw {

void AdvertPresser::LateUpdate() {
    if (tapper_.Busy()) return;
    auto& overlay = sdk::PublisherSdk::Get().Overlay();
    if (const auto* showing = overlay.Current()) {
        ui::Button* close = overlay.CloseButton();
        // In Mixed the count starts at 0, so the first card waits for its end and the second, at
        // count 1, closes early.
        const bool early =
            mode == sdk::AdsMode::Close || (mode == sdk::AdsMode::Mixed && cardsClosed_ % 2 == 1);
        if (close && (early || showing->WatchedToEnd())) {
            Press(close);
            ++cardsClosed_;
        }
        return;
    }
    auto* service = engine::Application::Current().FindModule<review::ReviewService>();
    if (!service || !service->Dialog().IsShowing()) return;
    auto& dialog = service->Dialog();
    // Submit is pressed only in a later update, once the dialog itself reports five stars.
    if (dialog.Stars() < 5)
        Press(dialog.StarButton(5));
    else
        Press(dialog.SubmitButton());
}

void AdvertPresser::Press(ui::Button* button) {
    if (button) tapper_.Tap(button->gameObject()->GetComponent<ui::Widget>());
}

}  // namespace fw
