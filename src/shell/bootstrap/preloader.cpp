#include "shell/bootstrap/preloader.h"

#include "platform/log.h"
#include "platform/render/camera.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "shell/bootstrap/game.h"
#include "shell/profile/i_user_config.h"
#include "shell/scenes/i_scene_manager.h"

namespace fw {

void Preloader::Start() {
    if (lobbyLight) lobbyLight->SetActive(false);
    userConfig = engine::FindObjectOfType<IUserConfig>();
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    mainCamera = render::Camera::main();
    Game* game = engine::FindObjectOfType<Game>();
    engine = game ? game->Engine() : nullptr;
    Menu* menu = engine ? engine->GetScenario<Menu>() : nullptr;
    LoadingController* loading = menu ? menu->GetController<LoadingController>() : nullptr;
    if (!loading) {
        engine::Log::Error("[Preloader] no loading cover to show; the first track is not loaded");
        return;
    }
    engine::Ref<Preloader> self(this);
    loading->Show().OnComplete([self](LoadingController& c) {
        if (self) self->LoadingController_ShowComplete(c);
    });
}

void Preloader::LoadingController_ShowComplete(LoadingController&) {
    if (mainCamera) mainCamera->SetFieldOfView(kRideFieldOfView);
    if (!sceneManager || !userConfig) {
        engine::Log::Error("[Preloader] no {} in the main scene; the first track is not loaded",
                           sceneManager ? "profile (UserConfig)" : "scene manager");
        return;
    }
    sceneManager->LoadLevel(userConfig->LevelFinishedId() + 1);
}

}  // namespace fw
