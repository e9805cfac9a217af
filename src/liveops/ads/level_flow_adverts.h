#pragma once
// Until the lobby, the in-game screen and the result screens call the ads manager themselves,
// this reports the level flow to the publisher from the level's own events, as those screens
// will: the ride's start as the level's start, the finish as its clear and the crash as its
// fail, executing the InterFirst test at the finish and the crash; and it asks for the
// interstitial the result screens ask for when the track is left for the next load ("level_win"
// after a finish, "level_fail" after a crash) unless the win and fail screens are there to ask
// for them. Remove it from the main scene once the screens do all of this.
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
    // The win and fail screens ask for these interstitials themselves, on the player's tap.
    static bool ResultScreensAskForInterstitials();
    const char* LevelType() const;
    int LevelNumber() const;

    engine::Ref<ILevelController> levelController;
    engine::Subscriptions subscriptions;
    Ending ending = Ending::None;
};

}  // namespace fw
