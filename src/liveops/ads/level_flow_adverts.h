#pragma once
// Asks for the interstitial the result screens ask for when the track is left for the next load
// ("level_win" after a finish, "level_fail" after a crash), for a main scene without the win and
// fail screens (the live operations' own tests); with them there it stands down. The lobby
// reports the level's start and the in-game screen its clear and fail.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IKXAdsManager;
class ILevelController;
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
