#pragma once
// Whoever watches the adverts of a run nobody sits at (headless runs and the autopilot): presses
// the advert card's close button through the real pointer path, once the advert has run to its
// end ("watch") or as soon as the button is offered ("close"; "mixed" closes every other card
// early), and answers the store's rating dialog (five stars, then submit) the same way.
#include "app/pointer_tapper.h"
#include "platform/behaviour.h"
#include "platform/sdk/publisher_sdk.h"

namespace fw {

namespace ui {
class Button;
}  // namespace ui

class AdvertPresser : public engine::Behaviour {
public:
    sdk::AdsMode mode = sdk::AdsMode::Watch;

    int Presses() const { return tapper_.Taps(); }

    void LateUpdate() override;

private:
    // Taps the button through the pointer.
    void Press(ui::Button* button);

    PointerTapper tapper_;
    int cardsClosed_ = 0;
};

}  // namespace fw
