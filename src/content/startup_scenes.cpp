#include "content/startup_scenes.h"

#include "content/finish/finish_area.h"
#include "content/showcase_scene.h"
#include "finish/bonus/bonus_track_counter.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/scene_manager.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/menu.h"
#include "screens/framework/resize_screen_handler.h"
#include "screens/framework/view_components.h"
#include "screens/localization/text_loader.h"
#include "screens/preloader/preloader_view.h"
#include "shell/bootstrap/dont_destroy.h"
#include "shell/bootstrap/game.h"
#include "shell/bootstrap/game_loader.h"
#include "shell/bootstrap/loading_scene.h"
#include "shell/bootstrap/preloader.h"
#include "shell/level/level_controller.h"
#include "shell/level/play_controller.h"
#include "shell/profile/user_config.h"
#include "shell/profile/wallet.h"
#include "shell/scenes/async_scenes_manager.h"
#include "shell/scenes/track_list.h"

namespace fw::content {

using engine::GameObject;

namespace {

// The loading cover's colour: the backdrop shows it too, so the cover's first fade-in over the
// empty main scene cannot be seen.
const engine::Color kCoverColor{0.812f, 0.910f, 0.969f, 1.0f};

GameObject* MakeUIRoot() {
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<ui::UIRoot>();
    return root;
}

// What the main scene shows before a track brings its own camera: the cover's colour only.
void MakeBackdropCamera() {
    GameObject* go = GameObject::Create("Backdrop Camera");
    auto* camera = go->AddComponent<render::Camera>();
    camera->SetDepth(-100.0f);
    camera->SetClearFlags(render::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kCoverColor);
    camera->SetCullingMask(0);
}

// The shell's long-lived services. The scene manager comes first: the others find it when they
// wake, and the stored state they load must be there before anything reads it.
void MakeServices() {
    GameObject* services = GameObject::Create("Services");
    auto* scenes = services->AddComponent<AsyncScenesManager>();
    const TrackList tracks = TrackList::Standard();
    scenes->scenesTracks = tracks.regular;
    scenes->sceneTrackBonus = tracks.bonus;
    scenes->sceneTrackTest = tracks.test;
    services->AddComponent<LevelController>();
    services->AddComponent<PlayController>();
    MakeMoneySystem();
    GameObject* profile = GameObject::Create("Profile");
    profile->AddComponent<UserConfig>();
    profile->AddComponent<Wallet>();
    GameObject::Create("BonusTrackCounter")->AddComponent<BonusTrackCounter>();
    MakeFinishServices();
}

}  // namespace

void RegisterStartupScenes(engine::SceneRegistry& registry) {
    RegisterFrameworkViewComponents();
    PreloaderView::RegisterViewComponent();
    registry.Register(kStartSceneName, kStartSceneBuildIndex, BuildStartScene);
    registry.Register(kMainSceneName, kMainSceneBuildIndex, BuildMainScene);
    registry.Register(kFakeLobbySceneName, kFakeLobbySceneBuildIndex, BuildFakeLobbyScene);
}

void BuildStartScene(engine::Scene&) {
    GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
}

void BuildFakeLobbyScene(engine::Scene& scene) {
    // The snowy backdrop track, with the title over it.
    BuildShowcaseScene(scene);
    GameObject* root = MakeUIRoot();
    ui::ViewLoader::Instantiate(kFakeLobbyViewLayout, root->transform());
    GameObject::Create("GameLoader")->AddComponent<GameLoader>();
}

void BuildMainScene(engine::Scene&) {
    MakeBackdropCamera();
    GameObject* root = MakeUIRoot();
    ui::ViewLoader::Instantiate(kLoadingViewLayout, root->transform());
    ui::ViewLoader::Instantiate(kTransitionViewLayout, root->transform());

    GameObject* bootstrap = GameObject::Create("Game");
    bootstrap->AddComponent<Game>()->menuFactory = [] { return std::make_shared<Menu>(); };
    bootstrap->AddComponent<TextLoader>();
    bootstrap->AddComponent<ResizeScreenHandler>();
    // Keeps the engine and the screens with it should a later load ever replace the main scene.
    bootstrap->AddComponent<DontDestroy>();

    MakeServices();
    // The main scene has no lobby backdrop of its own (each track brings its camera and light),
    // so the preloader has no light to switch off.
    GameObject::Create("Preloader")->AddComponent<Preloader>();
}

}  // namespace fw::content
