#pragma once
// Whoever watches the adverts of a run nobody sits at (headless runs and the autopilot): presses
// the advert card's close button through the real pointer path, once the advert has run to its
// end ("watch") or as soon as the button is offered ("close"), and answers the store's rating
// dialog (five stars, then submit) the same way.
#include "app/pointer_press.h"
#include "platform/behaviour.h"
#include "platform/sdk/publisher_sdk.h"

namespace fw {

namespace ui {
class Button;
}  // namespace ui

class AdvertPresser : public engine::Behaviour {
public:
    sdk::AdsMode mode = sdk::AdsMode::Watch;

    int Presses() const { return presses_; }

    void LateUpdate() override;

private:
    void Press(ui::Button* button);

    PointerPress tap_;
    int presses_ = 0;
};

}  // namespace fw
