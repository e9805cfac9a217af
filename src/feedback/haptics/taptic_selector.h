#pragma once
// The lobby's vibration toggle: two buttons, "on" and "off", of which the one matching the
// switch is shown. Pressing asks (through TapticRequestActive) for the other state; the screen
// that owns the profile answers by switching it. Once play starts both buttons go.
#include "contracts/feedback/ui_request_taptic_activate.h"
#include "contracts/shell/level_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw::engine {
class GameObject;
}

namespace fw {

class TapticSelector : public engine::Behaviour {
public:
    // Scene data: the two buttons.
    engine::Ref<engine::GameObject> onButton;
    engine::Ref<engine::GameObject> offButton;

    engine::Event<UIRequestTapticActivate>& TapticRequestActive() { return tapticRequestActive; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Asks for the switch's new state and shows the button of that state.
    void SendRequest(bool value);
    // Only flips the shown button.
    void ChangeActiveStatus();
    bool ShowsActive() const { return showsActive; }

private:
    void Show(bool active);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);

    engine::Event<UIRequestTapticActivate> tapticRequestActive;
    engine::Subscriptions subscriptions;
    bool showsActive = true;
};

}  // namespace fw
