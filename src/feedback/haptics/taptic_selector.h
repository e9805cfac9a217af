#pragma once
// The lobby's vibration toggle: two buttons, "on" and "off", of which the one matching the
// switch is shown. Pressing asks (through TapticRequestActive) for the other state; the screen
// that owns the profile answers by switching it. Once play starts both buttons go; they come
// back, matching the switch, each time the lobby opens again (the toggle's object is enabled).
#include "contracts/feedback/i_taptic_selector.h"
#include "contracts/feedback/ui_request_taptic_activate.h"
#include "contracts/shell/level_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw::engine {
class GameObject;
}

namespace fw {

class TapticSelector : public engine::Behaviour, public ITapticSelector {
public:
    // Scene data: the two buttons.
    engine::Ref<engine::GameObject> onButton;
    engine::Ref<engine::GameObject> offButton;

    engine::Event<UIRequestTapticActivate>& TapticRequestActive() override {
        return tapticRequestActive;
    }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Asks for the switch's new state and shows the button of that state.
    void SendRequest(bool value);
    // Only flips the shown button.
    void ChangeActiveStatus() override;
    bool ShowsActive() const override { return showsActive; }

    // The view component "TapticSelector" (fields onButton, offButton: names of the two buttons'
    // objects; a press on one that carries a toolkit button asks for the other state).
    static void RegisterViewComponent();

private:
    void Show(bool active);
    void HookButtons();
    void ShowProfileState();
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);

    engine::Event<UIRequestTapticActivate> tapticRequestActive;
    engine::Subscriptions subscriptions;
    engine::Subscriptions clicks;
    bool showsActive = true;
    bool hooked = false;
};

}  // namespace fw
