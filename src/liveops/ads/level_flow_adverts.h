#pragma once
// Until the lobby and the result screens call the ads manager themselves, this reports the
// level flow to the publisher from the level's own events, as those screens will: the ride's
// start as the level's start; and it asks for the interstitial the result screens ask for when
// the track is left for the next load ("level_win" after a finish, "level_fail" after a crash).
// The level's clear and fail are reported by the in-game screen. Remove it from the main scene
// once the screens do the rest.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IKXAdsManager;
class ILevelController;
class IPlayController;
class ISceneManager;
class LevelArgs;
class LevelFailArgs;
class SceneLoadArgs;

class LevelFlowAdverts : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Ending { None, Finished, Crashed };
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void LevelController_LevelComplete(void* sender, const LevelArgs& e);
    void LevelController_LevelFail(void* sender, const LevelFailArgs& e);
    void SceneManager_SceneUnloadBegin(void* sender, const SceneLoadArgs& e);
    IKXAdsManager* Ads() const;
    const char* LevelType() const;
    int LevelNumber() const;

    engine::Ref<ILevelController> levelController;
    engine::Subscriptions subscriptions;
    Ending ending = Ending::None;
};

}  // namespace fw
