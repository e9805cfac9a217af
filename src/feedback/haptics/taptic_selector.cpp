#include "feedback/haptics/taptic_selector.h"

#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"

namespace fw {

void TapticSelector::Start() {
    const auto* profile = engine::FindObjectOfType<IUserConfig>();
    Show(profile ? profile->TapticIsActive() : true);
}

void TapticSelector::OnEnable() {
    if (auto* play = engine::FindObjectOfType<IPlayController>())
        subscriptions.Add(play->StartPlaying(), this, &TapticSelector::PlayController_StartPlaying);
}

void TapticSelector::OnDisable() {
    subscriptions.Clear();
}

void TapticSelector::SendRequest(bool value) {
    tapticRequestActive.Invoke(this, UIRequestTapticActivate(value));
    ChangeActiveStatus();
}

void TapticSelector::ChangeActiveStatus() {
    Show(!showsActive);
}

void TapticSelector::Show(bool active) {
    showsActive = active;
    if (auto* on = onButton.Get()) on->SetActive(active);
    if (auto* off = offButton.Get()) off->SetActive(!active);
}

void TapticSelector::PlayController_StartPlaying(void*, const LevelArgs&) {
    if (auto* on = onButton.Get()) on->SetActive(false);
    if (auto* off = offButton.Get()) off->SetActive(false);
}

}  // namespace fw
