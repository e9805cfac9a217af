/*
 * Carries a crashed bonus ride from the fail view's two answers to the next scene. A watched
 * advert leads through the loading screen to the level controller's Revive, and the scene-load
 * handler then restores the ride's display and starts play. Continue, a missing ads manager or an
 * advert broken off goes to ContinueHandler, which pays out in timed steps and ends in SkipLevel.
 * Those steps sit in one queue that Update moves forward and that show, hide and continue clear.
 */
#include "screens/bonus_results/bonus_fail_controller.h"

#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/screens/i_flying_coins_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "screens/bonus_results/bonus_view_components.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/screen_lookup.h"

namespace fw {

BonusFailController::BonusFailController() {
    RegisterBonusViewComponents();
}

void BonusFailController::AddedToEngine(ecs::Engine& aEngine) {
    ScreenController::AddedToEngine(aEngine);
    if (view) view->texts = GetTextLoader();
}

void BonusFailController::Update(float deltaTime) {
    tm.Update(deltaTime);
}

// A failed search is not remembered, so the next call looks again.
IKXAdsManager* BonusFailController::Ads() {
    if (!adsManager) adsManager = engine::FindObjectOfType<IKXAdsManager>();
    return adsManager;
}

// This setter and the ones below write straight to the view. Without a view the value is dropped,
// not kept for a later showing.
IBonusFailController& BonusFailController::SetTrack(int bonusTrack) {
    if (view) view->SetTrack(bonusTrack);
    return *this;
}

IBonusFailController& BonusFailController::SetTrack(const std::string& caption) {
    if (view) view->SetTrackCaption(caption);
    return *this;
}

IBonusFailController& BonusFailController::SetDistance(int metres) {
    if (view) view->SetDistance(metres);
    return *this;
}

IBonusFailController& BonusFailController::SetReward(int coins) {
    if (view) view->SetReward(coins);
    return *this;
}

void BonusFailController::AttachHandlers() {
    // The scene manager has to be set before this runs, or no scene load is heard.
    if (sceneManager)
        sceneLoaded = sceneManager->SceneLoadComplete().Add(
            this, &BonusFailController::SceneManager_SceneLoadComplete);
}

void BonusFailController::DetachHandlers() {
    sceneLoaded.Disconnect();
}

void BonusFailController::ShowView() {
    showBegin.Invoke(this);
    // Steps left over from an earlier showing must not run against this one.
    tm.Clear();
    ScreenController::ShowView();
    if (!view) return;
    view->ads = Ads();
    // The view clears each callback once it is used, so both are set again on every showing.
    view->OnContinue([this] { ContinueHandler(); });
    view->OnRevive([this] { ReviveHandler(); });
    if (auto* inGame = FindScreen<IInGameController>(GetGame()))
        inGame->HideAllElements().ShowCoins(true).Show();
    IKXAdsManager* ads = Ads();
    // The revive is offered only when a rewarded advert is ready, since its click goes straight to
    // showRewarded.
    view->ShowReviveButton(ads && ads->isRewardedAvailable(IKXAdsManager::level_fail_mfzs));
    // The continue button follows 2.5 seconds later, which leaves the revive offer alone on the
    // screen until then.
    tm.Delay(kContinueDelay).Do([this] {
        if (view) view->ShowContinueButton(true);
    });
}

void BonusFailController::HideView() {
    tm.Clear();
    ScreenController::HideView();
}

void BonusFailController::ReviveHandler() {
    IKXAdsManager* ads = Ads();
    if (!ads) {
        ContinueHandler();
        return;
    }
    view->ShowReviveButton(false);
    view->ShowContinueButton(false);
    ads->showRewarded(IKXAdsManager::level_fail_mfzs, [this](bool watched) {
        if (!watched) {
            // An advert not watched to its end gives the track up, as continue does.
            ContinueHandler();
            return;
        }
        // The loading screen has to be fully up before Revive is called, so that it covers the
        // reload. Without one, Revive is called at once.
        auto* loading = FindScreen<LoadingController>(GetGame());
        if (!loading) {
            if (levelController) levelController->Revive();
            return;
        }
        loading->Show().OnComplete([this](LoadingController&) {
            if (levelController) levelController->Revive();
        });
    });
}

void BonusFailController::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    // The revive's reload: back into the ride from the crash.
    Hide();
    // Shared by both endings below: run at once without a loading screen, otherwise after it has
    // gone. Play comes last, when the ride's elements are already up.
    auto resume = [this] {
        if (auto* inGame = FindScreen<IInGameController>(GetGame())) {
            inGame->HideAllElements();
            // With no level controller the ordinary level's elements are shown.
            if (levelController && levelController->IsBonusTrack())
                inGame->ShowSpeedometer(true)
                    .ShowDistance(true)
                    .ShowBonusReward(true)
                    .ShowRestartButton(true);
            else
                inGame->ShowPlace(true).ShowRestartButton(true).ShowSpeedometer(true);
            inGame->Show();
        }
        if (playController) playController->Play();
    };
    auto* loading = FindScreen<LoadingController>(GetGame());
    if (!loading) {
        resume();
        return;
    }
    loading->Hide().OnComplete([resume](LoadingController&) { resume(); });
}

void BonusFailController::ContinueHandler() {
    view->ShowReviveButton(false);
    view->ShowContinueButton(false);
    // Drops the delayed step of ShowView, which would otherwise bring the continue button back
    // during the payout.
    tm.Clear();
    // Must be read before AnimateReward(0), because Reward returns the rolling number's target and
    // would then give 0.
    rememberedReward = view->Reward();
    view->AnimateReward(0);
    // The number of flying coins does not follow the amount: a reward of 5 or of 5000 sends 40, a
    // reward of 0 sends none.
    const int amount = rememberedReward != 0 ? kFlyingCoins : 0;
    auto* inGame = FindScreen<IInGameController>(GetGame());
    if (auto* coins = FindScreen<IFlyingCoinsController>(GetGame()); coins && amount > 0)
        coins->SpawnCoins(amount, view->GetCoinsSpawnPoint(),
                          inGame ? inGame->GetCashBarPosition() : engine::Vector3{0.0f});
    // The cash bar starts counting up after 0.75 seconds and the wallet is paid after 1.5.
    // HideView clears this queue, so hiding the screen earlier cancels the payment too.
    tm.Delay(kCoinStepDelay)
        .Do([this] {
            // Only the display moves here: a bar at 100 with a reward of 250 gets the target 350.
            if (auto* bar = FindScreen<IInGameController>(GetGame()))
                bar->SetCoinsTarget(bar->Coins() + rememberedReward);
        })
        .Delay(kCoinStepDelay)
        .Do([this] {
            // A bonus track given up pays what was ridden (a finished one is paid at the finish).
            if (wallet) wallet->AddMoney(rememberedReward);
            SkipLevel();
            Hide();
        });
}

// Pays nothing itself; ContinueHandler adds the reward to the wallet before calling it.
void BonusFailController::SkipLevel() {
    // The bonus track counter and the level controller are both told before LoadNextLevel, so the
    // load starts from their updated state.
    auto skip = [this] {
        Hide();
        if (auto* lobby = FindScreen<ILobbyController>(GetGame())) lobby->Show();
        if (bonusTrackCounter) bonusTrackCounter->SkipBonusTrack();
        if (levelController) levelController->SetLevelComplete();
        if (sceneManager) sceneManager->LoadNextLevel();
    };
    auto* loading = FindScreen<LoadingController>(GetGame());
    if (!loading) {
        skip();
        return;
    }
    loading->Show().OnComplete([skip](LoadingController&) { skip(); });
}

}  // namespace fw
