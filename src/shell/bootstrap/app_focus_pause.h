#pragma once
// What the game does when the player leaves it (another app in front, the window minimised or
// hidden, the screen off) and comes back, as a phone game should: while away, the game's time
// stands still and nothing is heard; a race that was on meets the player with the pause panel
// on return, so no crash happens behind their back; anything else simply carries on.
#include "platform/behaviour.h"
#include "platform/subscriptions.h"

namespace fw {

class LevelArgs;
class LevelFailArgs;
class SceneLoadArgs;

class AppFocusPause : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsAway() const { return away; }
    bool IsRaceOn() const { return raceOn; }

private:
    void Leave();
    void Return();
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void LevelController_LevelComplete(void* sender, const LevelArgs& e);
    void LevelController_LevelFail(void* sender, const LevelFailArgs& e);
    void SceneManager_SceneUnloadBegin(void* sender, const SceneLoadArgs& e);

    engine::Subscriptions subscriptions;
    bool away = false;
    bool raceOn = false;
    // What leaving changed, put back on return.
    float savedTimeScale = 1.0f;
    float savedVolume = 1.0f;
    bool pausePanelShown = false;
};

}  // namespace fw
