/*
 * Gathers what the first load needs, then splits the work around the loading cover: Start asks for
 * the cover, and its completion callback changes the camera and requests the track. A missing
 * cover ends the sequence with a logged error.
 */
#include "shell/bootstrap/preloader.h"

#include "contracts/screens/i_loading_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_game.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_user_config.h"
#include "platform/log.h"
#include "platform/render/camera.h"

namespace fw {

void Preloader::Start() {
    if (lobbyLight) lobbyLight->SetActive(false);
    userConfig = engine::FindObjectOfType<IUserConfig>();
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    mainCamera = render::Camera::main();
    IGame* game = engine::FindObjectOfType<IGame>();
    engine = game ? game->Engine() : nullptr;
    IMenu* menu = game ? game->GetMenu() : nullptr;
    ILoadingController* loading = menu ? menu->GetController<ILoadingController>() : nullptr;
    if (!loading) {
        engine::Log::Error("[Preloader] no loading cover to show; the first track is not loaded");
        return;
    }
    // The callback can outlive this component; the reference then tests empty and nothing is
    // loaded.
    engine::Ref<Preloader> self(this);
    loading->ShowThen([self] {
        if (self) self->LoadingController_ShowComplete();
    });
}

void Preloader::LoadingController_ShowComplete() {
    if (mainCamera) mainCamera->SetFieldOfView(kRideFieldOfView);
    if (!sceneManager || !userConfig) {
        // With both missing, the message names the scene manager.
        engine::Log::Error("[Preloader] no {} in the main scene; the first track is not loaded",
                           sceneManager ? "profile (UserConfig)" : "scene manager");
        return;
    }
    // With level 4 finished last, this asks for level 5.
    sceneManager->LoadLevel(userConfig->LevelFinishedId() + 1);
}

}  // namespace fw
