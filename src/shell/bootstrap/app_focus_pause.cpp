/*
 * Polls the input focus every frame and turns its changes into one Leave and one Return, with the
 * away flag as the latch between them. Leave saves the time scale and volume before zeroing them,
 * and Return puts them back. Events from the play, level and scene controllers keep raceOn, which
 * decides whether Leave opens the pause panel.
 */
#include "shell/bootstrap/app_focus_pause.h"

#include "contracts/liveops/i_pause_view.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/application.h"
#include "platform/audio/audio_listener.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace fw {

void AppFocusPause::OnEnable() {
    // Each source is optional. Without a play controller raceOn stays false, so leaving never
    // opens the panel.
    if (auto* pc = engine::FindObjectOfType<IPlayController>())
        subscriptions.Add(pc->StartPlaying(), this, &AppFocusPause::PlayController_StartPlaying);
    if (auto* lc = engine::FindObjectOfType<ILevelController>()) {
        subscriptions.Add(lc->LevelComplete(), this, &AppFocusPause::LevelController_LevelComplete);
        subscriptions.Add(lc->LevelFail(), this, &AppFocusPause::LevelController_LevelFail);
    }
    if (auto* sm = engine::FindObjectOfType<ISceneManager>())
        subscriptions.Add(sm->SceneUnloadBegin(), this,
                          &AppFocusPause::SceneManager_SceneUnloadBegin);
}

void AppFocusPause::OnDisable() {
    subscriptions.Clear();
    // Update stops running once this is disabled, so without this call the game would stay frozen
    // and mute.
    if (away) Return();
}

void AppFocusPause::Update() {
    const bool focused = engine::Application::Current().input().hasFocus();
    // Acts only on a change: a second Leave in a row would save the zeros as the values to
    // restore.
    if (!focused && !away)
        Leave();
    else if (focused && away)
        Return();
}

void AppFocusPause::Leave() {
    away = true;
    pausePanelShown = false;
    // The pause panel first: it keeps the time scale it found to give back when closed.
    if (raceOn) {
        auto* pause = engine::FindObjectOfType<IPauseView>(/*includeInactive=*/true);
        if (pause && !pause->IsShowing()) {
            pause->Show();
            pausePanelShown = true;
        }
    }
    savedTimeScale = engine::Time::timeScale();
    savedVolume = audio::AudioListener::volume();
    engine::Time::SetTimeScale(0.0f);
    audio::AudioListener::SetVolume(0.0f);
    engine::Log::Info("[AppFocusPause] the game went to the background{}",
                      pausePanelShown ? " during a race: paused" : "");
}

void AppFocusPause::Return() {
    away = false;
    audio::AudioListener::SetVolume(savedVolume);
    // With the pause panel up the player resumes from it; otherwise the game goes on at once.
    auto* pause = engine::FindObjectOfType<IPauseView>(/*includeInactive=*/true);
    // Looks at the panel as it is now, so one opened before leaving also keeps time stopped.
    if (!(pause && pause->IsShowing())) engine::Time::SetTimeScale(savedTimeScale);
    engine::Log::Info("[AppFocusPause] the game is in front again");
}

void AppFocusPause::PlayController_StartPlaying(void*, const LevelArgs&) {
    raceOn = true;
}

void AppFocusPause::LevelController_LevelComplete(void*, const LevelArgs&) {
    raceOn = false;
}

void AppFocusPause::LevelController_LevelFail(void*, const LevelFailArgs&) {
    raceOn = false;
}

void AppFocusPause::SceneManager_SceneUnloadBegin(void*, const SceneLoadArgs&) {
    // Covers a track left without a finish or a failure, so the flag does not carry over into the
    // next scene.
    raceOn = false;
}

}  // namespace fw
