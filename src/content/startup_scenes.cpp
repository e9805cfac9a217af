#include "content/startup_scenes.h"

#include "content/feedback/track_sound.h"
#include "content/finish/finish_area.h"
#include "content/showcase_scene.h"
#include "contracts/screens/i_bonus_screens.h"
#include "contracts/screens/i_lobby_controller.h"
#include "feedback/decorations/tutorial.h"
#include "feedback/haptics/taptic_selector.h"
#include "finish/bonus/bonus_track_counter.h"
#include "liveops/ads/banner_bg_view.h"
#include "liveops/ads/common_channel_setting.h"
#include "liveops/ads/exit_detector.h"
#include "liveops/ads/exit_view.h"
#include "liveops/ads/kx_ads_manager.h"
#include "liveops/ads/level_flow_adverts.h"
#include "liveops/analytics/amplitude_notifier.h"
#include "liveops/analytics/game_start_event.h"
#include "liveops/analytics/stats_wrapper.h"
#include "liveops/config/ab_test.h"
#include "liveops/config/remote_config.h"
#include "liveops/liveops_components.h"
#include "liveops/rate/android_rate_us.h"
#include "liveops/rate/game_rater.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/scene_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_loader.h"
#include "progression/collection/bicycle_popup_custom_decision.h"
#include "progression/collection/bicycle_popup_default_decision.h"
#include "progression/collection/bicycles_config_loader.h"
#include "progression/collection/bicycles_dictionary.h"
#include "progression/improvements/finish_bonus_rate_source.h"
#include "progression/improvements/improvement_config_loader.h"
#include "progression/improvements/improvement_controller.h"
#include "progression/improvements/improvements_store.h"
#include "screens/coordinator/ui_coordinator.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "screens/framework/resize_screen_handler.h"
#include "screens/framework/view_components.h"
#include "screens/lobby/lobby_view_components.h"
#include "screens/localization/text_loader.h"
#include "screens/preloader/preloader_view.h"
#include "screens/results/result_view_components.h"
#include "shell/bootstrap/app_focus_pause.h"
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

// The bicycle catalogue, the upgrade tables and store, and the bicycle popup's decisions. They
// wake together once their data is in, after the profile and the level flow they read.
void MakeBicycleServices() {
    GameObject* bicycles = GameObject::Create("Bicycles");
    bicycles->SetActive(false);
    bicycles->AddComponent<BicyclesDictionary>()->bicyclesConfig = LoadBicyclesConfig();
    auto* controller = bicycles->AddComponent<ImprovementController>();
    for (CycleId id : AllCycleIds())
        controller->improvementConfigs[static_cast<std::size_t>(id)] =
            LoadImprovementConfig(ImprovementConfigPath(id));
    bicycles->AddComponent<ImprovementsStore>();
    bicycles->AddComponent<FinishBonusRateSource>();
    bicycles->SetActive(true);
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
    MakeBicycleServices();
    MakeFinishServices();
}

// Live operations: the configured tests, analytics, the ads manager with its panels, the back
// key and the rate prompt. The panels sit on the UI root above the screens.
void MakeLiveOps(engine::Transform* uiRoot) {
    GameObject* config = GameObject::Create("RemoteConfig");
    auto* registry = config->AddComponent<RemoteConfig>();
    registry->configPath = kRemoteConfigPath;
    registry->debugLog = true;
    GameObject* analytics = GameObject::Create("Analytics");
    analytics->AddComponent<StatsWrapper>();
    analytics->AddComponent<ABTest>();
    analytics->AddComponent<AmplitudeNotifier>();
    analytics->AddComponent<GameStartEvent>();
    GameObject* ads = GameObject::Create("KXAdsManager");
    ads->AddComponent<KXAdsManager>();
    ads->AddComponent<CommonChannelSetting>();
    // Stands in for the screens' own reports and interstitials until they exist.
    ads->AddComponent<LevelFlowAdverts>();
    GameObject* rater = GameObject::Create("GameRater");
    rater->AddComponent<AndroidRateUs>();
    rater->AddComponent<GameRater>();

    // The strip behind the banner along the bottom edge.
    GameObject* strip = GameObject::Create("BannerBG", uiRoot);
    auto* sprite = strip->AddComponent<ui::Sprite>();
    sprite->SetSpriteName("white");
    sprite->SetColor({0.10f, 0.12f, 0.18f, 1.0f});
    sprite->SetDepth(900);
    strip->AddComponent<BannerBGView>()->spriteRef = sprite;

    ui::ViewLoader::Instantiate(kPauseViewLayout, uiRoot);
    auto* exitView = ui::ViewLoader::Create<ExitView>(kExitViewLayout, uiRoot);
    ads->AddComponent<ExitDetector>()->exitPopup = exitView;
}

// The bicycle popup's two variants, made by the remote configuration for its BicyclePopup test:
// the custom one sets the default rules from the configured PopupSetup text first.
IMenu* GameMenu() {
    auto* game = engine::FindObjectOfType<Game>();
    return game ? game->GetMenu() : nullptr;
}

// Both of the popup's answers first hide the loading cover and open their screen once it is
// gone.
void AfterCoverHidden(IMenu& menu, std::function<void()> then) {
    auto* loading = menu.GetController<LoadingController>();
    if (!loading) {
        then();
        return;
    }
    loading->Hide().OnComplete([then = std::move(then)](LoadingController&) { then(); });
}

void ShowLobbyAfterCover() {
    IMenu* menu = GameMenu();
    auto* lobby = menu ? menu->GetController<ILobbyController>() : nullptr;
    if (!lobby) return;
    AfterCoverHidden(*menu, [lobby] { lobby->ShowView(); });
}

BicyclePopupDefaultDecision* MakePopupDecision(GameObject& on) {
    auto* popup = on.AddComponent<BicyclePopupDefaultDecision>();
    popup->isLevelLoadedByRestart = [] { return LevelController::IsLevelLoadedByRestart; };
    popup->showLobby = ShowLobbyAfterCover;
    popup->showSpecialOffer = [](CycleId bicycle) {
        IMenu* menu = GameMenu();
        // Until the game has its special offer the lobby opens instead.
        if (!menu || !menu->ContainsController<ISpecialOfferController>()) {
            ShowLobbyAfterCover();
            return;
        }
        auto* offer = menu->GetController<ISpecialOfferController>();
        AfterCoverHidden(*menu, [menu, offer, bicycle] {
            // A race started while the cover was still going (a run started at once) keeps its
            // bicycle: the offer would swap the rider's bicycle for the offered one mid-race.
            auto* lobby = menu->ContainsController<ILobbyController>()
                              ? menu->GetController<ILobbyController>()
                              : nullptr;
            if (lobby && lobby->IsRideStarted()) {
                engine::Log::Info("[Lobby] the ride has started; no special offer");
                return;
            }
            offer->ShowOffer(bicycle);
        });
    };
    return popup;
}

void RegisterBicyclePopupDecisions() {
    RemoteConfig::RegisterDecision("BicyclePopupDefaultDecision", [](GameObject& on) -> Decision* {
        return MakePopupDecision(on);
    });
    RemoteConfig::RegisterDecision("BicyclePopupCustomDecision", [](GameObject& on) -> Decision* {
        auto* custom = on.AddComponent<BicyclePopupCustomDecision>();
        custom->defaultDecision = MakePopupDecision(on);
        custom->popupSetup = [] {
            return RemoteConfig::GetConfig(AbTestId::PopupSetup).value_or(std::string());
        };
        return custom;
    });
}

}  // namespace

void RegisterStartupScenes(engine::SceneRegistry& registry) {
    RegisterFrameworkViewComponents();
    RegisterLobbyViewComponents();
    RegisterResultViewComponents();
    PreloaderView::RegisterViewComponent();
    RegisterLiveopsComponents();
    Tutorial::RegisterViewComponent();
    TapticSelector::RegisterViewComponent();
    RegisterBicyclePopupDecisions();
    registry.Register(kStartSceneName, kStartSceneBuildIndex, BuildStartScene);
    registry.Register(kMainSceneName, kMainSceneBuildIndex, BuildMainScene);
    registry.Register(kFakeLobbySceneName, kFakeLobbySceneBuildIndex, BuildFakeLobbyScene);
}

void BuildStartScene(engine::Scene&) {
    GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
    // The publisher hears of the loading screen as the start scene opens.
    KXAdsManager::OnLoading();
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
    // The reward bursts fly over every screen, so their view comes last among the UI root's.
    ui::ViewLoader::Instantiate(kFlyingCoinsViewLayout, root->transform());

    GameObject* bootstrap = GameObject::Create("Game");
    bootstrap->AddComponent<Game>()->menuFactory = [] { return std::make_shared<Menu>(); };
    bootstrap->AddComponent<TextLoader>();
    bootstrap->AddComponent<ResizeScreenHandler>();
    // Keeps the engine and the screens with it should a later load ever replace the main scene.
    bootstrap->AddComponent<DontDestroy>();

    MakeServices();
    MakeSoundPlayer();
    MakeLiveOps(root->transform());
    // After the services and the pause panel, which it finds when enabled.
    GameObject::Create("AppFocusPause")->AddComponent<AppFocusPause>();
    // Wires the screens to the services above once the first track is ready.
    GameObject::Create("UICoordinator")->AddComponent<UICoordinator>();
    // The main scene has no lobby backdrop of its own (each track brings its camera and light),
    // so the preloader has no light to switch off.
    GameObject::Create("Preloader")->AddComponent<Preloader>();
}

}  // namespace fw::content
