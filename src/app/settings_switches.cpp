/*
 * Applies the requested switches at most once, trying again on each Update until both the profile
 * and the audio player are found.
 */
#include "app/settings_switches.h"

#include "contracts/feedback/i_audio_mrg.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"

namespace fw {

void SettingsSwitches::Update() {
    if (done_) return;
    auto* profile = engine::FindObjectOfType<IUserConfig>();
    IAudioMrg* audio = IAudioMrg::Instance();
    if (!profile || !audio) return;
    if (sound) {
        profile->SetSoundActiveStatus(*sound);
        audio->ToggleSound(*sound);
    }
    if (vibration) {
        profile->SetVibroActiveStatus(*vibration);
        audio->ToggleVibrate(*vibration);
    }
    // Reached even when neither switch was asked for.
    done_ = true;
}

}  // namespace fw
