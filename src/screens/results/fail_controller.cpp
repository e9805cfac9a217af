/*
 * Runs the fail screen from its showing to one of two ways out, a restart or a revive. ShowView
 * hooks the view's callbacks and the scene-load event and starts the timer that brings in the
 * restart button; that timer moves only while Update is called. A restart hides the screen before
 * the level reloads. A revive keeps it shown, because the reload is finished in the scene-load
 * handler and HideView would drop that subscription. The flag reviveRequested links the advert's
 * answer to that handler.
 */
#include "screens/results/fail_controller.h"

#include "contracts/finish/i_finish_plate_container.h"
#include "contracts/liveops/decision.h"
#include "contracts/liveops/i_remote_config.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/screen_lookup.h"

namespace fw {

void FailController::AddedToEngine(ecs::Engine& aEngine) {
    ScreenController::AddedToEngine(aEngine);
    if (view) view->textLoader = GetTextLoader();
}

void FailController::Update(float deltaTime) {
    if (tm) tm->Update(deltaTime);
}

IFailController& FailController::SetTrack(int track) {
    if (view) view->SetTrack(track);
    return *this;
}

void FailController::ShowView() {
    if (!view) return;
    shown = true;
    if (auto* scenes = sceneManager.Get())
        sceneLoaded = scenes->SceneLoadComplete().Add([this](void* sender, const SceneLoadArgs& e) {
            SceneManager_SceneLoadComplete(sender, e);
        });
    ScreenController::ShowView();
    view->OnRestart([this] { View_Restart(); });
    view->OnRevive([this] { View_Revive(); });
    auto* ads = FindAds();
    // FailView::Show turns both buttons off, so this comes after the screen is shown; without an
    // advert manager or an available advert the revive stays hidden.
    view->ShowReviveButton(ads && ads->isRewardedAvailable(IKXAdsManager::revive_video));
    tm = std::make_unique<ecs::TaskSequence>();
    tm->Delay(kRestartDelay).Do([this] {
        if (view) view->ShowRestartButton(true);
    });
}

void FailController::HideView() {
    // Done even when the screen is not shown, so neither the delayed restart button nor a later
    // scene load reaches a hidden screen.
    if (tm) tm->Clear();
    sceneLoaded = engine::ScopedConnection();
    if (!shown) return;
    shown = false;
    ScreenController::HideView();
}

void FailController::View_Restart() {
    if (auto* config = engine::FindObjectOfType<IRemoteConfig>())
        if (auto* decision = config->GetDecisionOf(AbTestId::InterFirst)) decision->Execute();
    RestartLevel();
}

void FailController::RestartLevel() {
    auto* loading = FindScreen<LoadingController>(GetGame());
    auto restart = [this] {
        // Hiding first drops the scene-load subscription, so the reload started below does not
        // come back to this screen.
        HideView();
        if (auto* lobby = FindScreen<ILobbyController>(GetGame())) lobby->Show();
        if (auto* scenes = sceneManager.Get()) scenes->RestartCurrentLevel();
    };
    if (!loading) {
        restart();
        return;
    }
    loading->Show().OnComplete([restart](LoadingController&) { restart(); });
}

void FailController::View_Revive() {
    if (view) {
        view->ShowReviveButton(false);
        view->ShowRestartButton(false);
    }
    // Pressed 1 s in, the restart step would still be due 1.5 s later and bring its button back
    // during the advert.
    if (tm) tm->Clear();
    auto* ads = FindAds();
    if (!ads) {
        View_Restart();
        return;
    }
    ads->showRewarded(IKXAdsManager::revive_video, [this](bool granted) {
        if (!granted) {
            View_Restart();
            return;
        }
        auto revive = [this] {
            // Set before Revive, so the scene-load handler finds it even if the load ends inside
            // that call.
            reviveRequested = true;
            if (auto* level = levelController.Get()) level->Revive();
        };
        if (auto* loading = FindScreen<LoadingController>(GetGame()))
            loading->Show().OnComplete([revive](LoadingController&) { revive(); });
        else
            revive();
    });
}

void FailController::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    if (!reviveRequested) return;
    // One request answers one load; later loads are ignored until the next revive.
    reviveRequested = false;
    // The container of the track just loaded: the one handed over for the new scene, or, when
    // that comes after this, the one the scene holds.
    if (!finishPlateContainer)
        finishPlateContainer = engine::FindObjectOfType<IFinishPlateContainer>();
    if (auto* plates = finishPlateContainer.Get()) plates->UpdateValues();
    if (auto* play = playController.Get()) play->Play();
    HideView();
    if (auto* loading = FindScreen<LoadingController>(GetGame())) loading->Hide();
    ShowInGameAfterRevive();
}

void FailController::ShowInGameAfterRevive() {
    auto* inGame = FindScreen<IInGameController>(GetGame());
    if (!inGame) return;
    inGame->HideAllElements();
    // With no level controller the track counts as ordinary.
    const bool bonus = levelController && levelController->IsBonusTrack();
    if (bonus)
        inGame->ShowSpeedometer(true).ShowDistance(true).ShowBonusReward(true).ShowRestartButton(
            true);
    else
        inGame->ShowPlace(true).ShowRestartButton(true).ShowSpeedometer(true);
    inGame->Show();
}

}  // namespace fw
