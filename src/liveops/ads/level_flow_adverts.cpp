/*
 * Remembers how the last level ended and turns that into an interstitial request when a scene
 * begins to unload. The level controller's events only set the ending; the unload handler takes
 * it, resets it and decides whether to ask. Subscriptions last from OnEnable to OnDisable, so
 * endings are noted only while the component is enabled.
 */
#include "liveops/ads/level_flow_adverts.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_game.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"

namespace fw {

void LevelFlowAdverts::OnEnable() {
    levelController = engine::FindObjectOfType<ILevelController>();
    if (auto* level = levelController.Get()) {
        subscriptions.Add(level->LevelComplete(), this,
                          &LevelFlowAdverts::LevelController_LevelComplete);
        subscriptions.Add(level->LevelFail(), this, &LevelFlowAdverts::LevelController_LevelFail);
    }
    if (auto* scenes = engine::FindObjectOfType<ISceneManager>())
        subscriptions.Add(scenes->SceneUnloadBegin(), this,
                          &LevelFlowAdverts::SceneManager_SceneUnloadBegin);
}

void LevelFlowAdverts::OnDisable() {
    subscriptions.Clear();
}

IKXAdsManager* LevelFlowAdverts::Ads() const {
    return engine::FindObjectOfType<IKXAdsManager>();
}

const char* LevelFlowAdverts::LevelType() const {
    const auto* level = levelController.Get();
    return level && level->IsBonusTrack() ? "bonus" : "level";
}

int LevelFlowAdverts::LevelNumber() const {
    const auto* level = levelController.Get();
    if (!level) return 0;
    return level->IsBonusTrack() ? level->BonusTrackId() : level->CurrentLevelId();
}

// The clear and the fail themselves, with the InterFirst test, are the in-game screen's reports.
void LevelFlowAdverts::LevelController_LevelComplete(void*, const LevelArgs&) {
    // Only noted here, as the request waits for the scene unload; a later ending before that
    // unload overwrites this one.
    ending = Ending::Finished;
}

void LevelFlowAdverts::LevelController_LevelFail(void*, const LevelFailArgs&) {
    ending = Ending::Crashed;
}

bool LevelFlowAdverts::ResultScreensAskForInterstitials() {
    auto* game = engine::FindObjectOfType<IGame>();
    IMenu* menu = game ? game->GetMenu() : nullptr;
    // Both controllers must be present to stand down. With only one of them, or with no game or
    // menu, the result is false and the request is made here.
    return menu && menu->ContainsController<IDebreifingController>() &&
           menu->ContainsController<IFailController>();
}

void LevelFlowAdverts::SceneManager_SceneUnloadBegin(void*, const SceneLoadArgs&) {
    // Read and reset in one step, ahead of the early return, so an ending is used up even when the
    // result screens take over. After a finish the first unload sees Finished and the next one
    // None, unless another level ended in between.
    const Ending last = std::exchange(ending, Ending::None);
    if (last == Ending::None || ResultScreensAskForInterstitials()) return;
    if (auto* ads = Ads())
        ads->showInterstitial(last == Ending::Finished ? IKXAdsManager::level_win
                                                       : IKXAdsManager::level_fail);
}

}  // namespace fw
