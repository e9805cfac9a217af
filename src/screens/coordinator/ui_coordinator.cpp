/*
 * Gathers the services and the screen controllers at Awake, then joins them up when events arrive.
 * The lookups fill members that the later steps share, so Awake has to run before OnEnable, which
 * subscribes only to what was found. The first Ready refreshes the race's parts, pushes the
 * services into the controllers and shows the lobby. A finished scene load takes a separate path
 * that passes on the finish plates alone. An absent controller is skipped at each step, while an
 * absent service reaches the setters as null.
 */
#include "screens/coordinator/ui_coordinator.h"

#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/finish/i_finish_plate_container.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/progression/i_improvements_store.h"
#include "contracts/race/i_leader_controller.h"
#include "contracts/race/i_player_system.h"
#include "contracts/race/i_rival_knocked_counter.h"
#include "contracts/ride/i_player.h"
#include "contracts/screens/i_bonus_screens.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/screens/i_flying_coins_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_loading_controller.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_game.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_user_config.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw {

namespace {

// A controller another part of the game may not have built yet is skipped without a warning of
// the menu's own; the coordinator names what it could not wire once.
template <typename T>
T* Find(IMenu& menu) {
    return menu.ContainsController<T>() ? menu.GetController<T>() : nullptr;
}

}  // namespace

void UICoordinator::Awake() {
    FindServices();
    FindControllers();
}

// These lookups run once, at Awake. A service that is not in the scene by then stays null for the
// life of the component, except for the four in FindTrackServices, which get a second try.
void UICoordinator::FindServices() {
    bonusBonusTrackRewardCounter = engine::FindObjectOfType<IBonusBonusTrackRewardCounter>();
    levelController = engine::FindObjectOfType<ILevelController>();
    finishCoinsSystem = engine::FindObjectOfType<IFinishCoinsSystem>();
    bonusTrackCounter = engine::FindObjectOfType<IBonusTrackCounter>();
    userConfig = engine::FindObjectOfType<IUserConfig>();
    improvementsStore = engine::FindObjectOfType<IImprovementsStore>();
    bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    wallet = engine::FindObjectOfType<IWallet>();
    playController = engine::FindObjectOfType<IPlayController>();
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    FindTrackServices();
}

// Called from Awake and again on the first Ready. The tests let the second call fill only the
// references that are still empty, so what Awake found is kept.
void UICoordinator::FindTrackServices() {
    if (!leaderController) leaderController = engine::FindObjectOfType<ILeaderController>();
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    if (!rivalKnockedCounter)
        rivalKnockedCounter = engine::FindObjectOfType<IRivalKnockedCounter>();
    if (!playerSystem) playerSystem = engine::FindObjectOfType<IPlayerSystem>();
}

void UICoordinator::FindControllers() {
    auto* game = engine::FindObjectOfType<IGame>();
    IMenu* menu = game ? game->GetMenu() : nullptr;
    // Without a menu the controller pointers keep their null defaults. The wiring, the screen
    // subscriptions and the plate hand-over test for null, so they then do nothing instead of
    // failing.
    if (!menu) {
        engine::Log::Error("[UICoordinator] no screen scenario; the screens stay unwired");
        return;
    }
    bonusDebreifingController = Find<IBonusDebreifingController>(*menu);
    bonusFailController = Find<IBonusFailController>(*menu);
    bonusTrackController = Find<IBonusTrackController>(*menu);
    debreifingController = Find<IDebreifingController>(*menu);
    failController = Find<IFailController>(*menu);
    flyingCoinsController = Find<IFlyingCoinsController>(*menu);
    inGameController = Find<IInGameController>(*menu);
    loadingController = Find<ILoadingController>(*menu);
    lobbyController = Find<ILobbyController>(*menu);
    specialOfferController = Find<ISpecialOfferController>(*menu);
    std::string missing;
    // Builds one comma-separated list, so a single warning covers the absent screens. With only
    // the fail and lobby controllers absent, the text becomes "FailController, LobbyController".
    auto note = [&missing](const void* c, const char* name) {
        if (c) return;
        missing += missing.empty() ? "" : ", ";
        missing += name;
    };
    note(bonusDebreifingController, "BonusDebreifingController");
    note(bonusFailController, "BonusFailController");
    note(bonusTrackController, "BonusTrackController");
    note(debreifingController, "DebreifingController");
    note(failController, "FailController");
    note(flyingCoinsController, "FlyingCoinsController");
    note(inGameController, "InGameController");
    note(lobbyController, "LobbyController");
    note(specialOfferController, "SpecialOfferController");
    if (!missing.empty())
        engine::Log::Warning("[UICoordinator] screens not in the game yet: {}", missing);
}

// Subscribes again on each enable; OnDisable has emptied the set before that, so a handler is not
// attached twice to the same event.
void UICoordinator::OnEnable() {
    // This subscription is the only way into the wiring. If Awake found no level controller, the
    // screens never receive their services and the lobby is not shown from here.
    if (levelController)
        subscriptions.Add(levelController->Ready(), this, &UICoordinator::LevelController_Ready);
    if (sceneManager)
        subscriptions.Add(sceneManager->SceneLoadComplete(), this,
                          &UICoordinator::SceneManager_SceneLoadComplete);
    if (debreifingController)
        subscriptions.Add(debreifingController->Load(), this,
                          &UICoordinator::DebreifingController_Load);
    if (bonusDebreifingController)
        subscriptions.Add(bonusDebreifingController->Load(), this,
                          &UICoordinator::BonusDebreifingController_Load);
}

// Drops the subscriptions but leaves the first-Ready flag and the found references alone, so
// enabling the component again does not repeat the wiring.
void UICoordinator::OnDisable() {
    subscriptions.Clear();
}

void UICoordinator::LevelController_Ready(void*) {
    // The flag falls before any work is done, so a Ready raised again from inside the wiring or
    // the lobby's Show returns here.
    if (!isFirstLevelControllerReady) return;
    isFirstLevelControllerReady = false;
    // The order matters: the wiring passes on the pointers held at that moment, so the race's
    // parts must be looked up before it, and the lobby is shown last so that it already has its
    // services.
    FindTrackServices();
    WireControllers();
    if (lobbyController) lobbyController->Show();
}

// Hands each controller that exists the raw pointers it needs. It runs only once, from the first
// Ready, so a service added to a controller's needs must be found by then; one that appears later
// is not passed on. A reference that is still empty is handed over as null.
void UICoordinator::WireControllers() {
    if (auto* c = lobbyController) {
        c->SetUserConfig(userConfig.Get());
        c->SetLevelController(levelController.Get());
        c->SetImprovementsStore(improvementsStore.Get());
        c->SetBicyclesDictionary(bicyclesDictionary.Get());
        c->SetWallet(wallet.Get());
        c->SetFinishCoinsSystem(finishCoinsSystem.Get());
        c->SetPlayController(playController.Get());
    }
    if (auto* c = inGameController) {
        c->SetUserConfig(userConfig.Get());
        c->SetLeaderController(leaderController.Get());
        c->SetFinishCoinsSystem(finishCoinsSystem.Get());
        c->SetPlayer(player.Get());
        c->SetLevelController(levelController.Get());
        c->SetSceneManager(sceneManager.Get());
        c->SetRivalKnockedCounter(rivalKnockedCounter.Get());
        c->SetPlayerSystem(playerSystem.Get());
        c->SetBonusBonusTrackRewardCounter(bonusBonusTrackRewardCounter.Get());
    }
    if (auto* c = failController) {
        c->SetLevelController(levelController.Get());
        c->SetSceneManager(sceneManager.Get());
        c->SetPlayController(playController.Get());
    }
    if (auto* c = debreifingController) {
        c->SetWallet(wallet.Get());
        c->SetFinishCoinsSystem(finishCoinsSystem.Get());
    }
    if (auto* c = bonusTrackController) {
        c->SetLevelController(levelController.Get());
        c->SetBonusTrackCounter(bonusTrackCounter.Get());
        c->SetSceneManager(sceneManager.Get());
    }
    if (auto* c = bonusFailController) {
        c->SetLevelController(levelController.Get());
        c->SetBonusTrackCounter(bonusTrackCounter.Get());
        c->SetSceneManager(sceneManager.Get());
        c->SetWallet(wallet.Get());
        c->SetPlayController(playController.Get());
    }
    if (auto* c = bonusDebreifingController) {
        c->SetBonusBonusTrackRewardCounter(bonusBonusTrackRewardCounter.Get());
        c->SetFinishCoinsSystem(finishCoinsSystem.Get());
        c->SetLevelController(levelController.Get());
        c->SetWallet(wallet.Get());
    }
    if (auto* c = specialOfferController) {
        c->SetLevelController(levelController.Get());
        c->SetBicyclesDictionary(bicyclesDictionary.Get());
        c->SetPlayController(playController.Get());
        c->SetWallet(wallet.Get());
    }
}

void UICoordinator::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    // Looked up afresh on each load and not kept in a member, because the plates change with the
    // track. When there is no container, both setters are still called, with null.
    IFinishPlateContainer* plates = engine::FindObjectOfType<IFinishPlateContainer>();
    if (failController) failController->SetFinishPlateContainer(plates);
    if (bonusFailController) bonusFailController->SetFinishPlateContainer(plates);
}

}  // namespace fw
