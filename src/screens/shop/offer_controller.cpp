/*
 * Runs the special offer for one bicycle, from picking it to unlocking it or going back to the
 * lobby. ShowOffer finds the catalogue entry, SelectBicycleByType makes it current in the
 * dictionary and the view, and ShowView connects the two answers. A claim leads to a rewarded
 * advert and then the unlock; without an ads manager, or with the advert not watched, it ends as a
 * decline. The unlock works on the dictionary's current bicycle, so the selection has to come
 * before the claim.
 */
#include "screens/shop/offer_controller.h"

#include "contracts/liveops/decision.h"
#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/liveops/i_remote_config.h"
#include "contracts/progression/i_bicycles_collection.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "screens/framework/screen_lookup.h"
#include "screens/shop/shop_view_components.h"

namespace fw {

SpecialOfferController::SpecialOfferController() {
    RegisterShopViewComponents();
}

void SpecialOfferController::AddedToEngine(ecs::Engine& aEngine) {
    ScreenController::AddedToEngine(aEngine);
    if (view) view->texts = GetTextLoader();
}

void SpecialOfferController::Update(float deltaTime) {
    // Drives the delayed no-thanks button; without it the delay set in ShowView wouldn't run down.
    tm.Update(deltaTime);
}

IKXAdsManager* SpecialOfferController::Ads() {
    // Kept once found. A failed search leaves the pointer null, so the next call looks again.
    if (!adsManager) adsManager = engine::FindObjectOfType<IKXAdsManager>();
    return adsManager;
}

void SpecialOfferController::ShowOffer(CycleId bicycle) {
    if (!bicyclesDictionary) bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    if (!bicyclesDictionary) return;
    // The first entry of the type is taken; with no match a warning is logged and the screen isn't
    // shown.
    for (const BicycleUnlock& entry : bicyclesDictionary->GetBicyclesList())
        if (entry.BicycleType == bicycle) {
            SelectBicycleByType(entry).Show();
            return;
        }
    engine::Log::Warning("[SpecialOffer] no catalogue entry of type {}", CycleIdName(bicycle));
}

SpecialOfferController& SpecialOfferController::SelectBicycleByType(const BicycleUnlock& entry) {
    if (bicyclesDictionary) bicyclesDictionary->SelectBicycleByType(entry.BicycleType);
    if (view) view->SelectBicycleByType(entry);
    return *this;
}

void SpecialOfferController::ShowView() {
    // Drops a delay left from an earlier showing, so two can't be pending together.
    tm.Clear();
    if (!view) return;
    view->Show();
    isHasHandlers = true;
    view->OnClaim([this](const BicycleUnlock& e) { ClaimHandler(e); });
    view->OnNoThanks([this](const BicycleUnlock& e) { DeclineHandler(e); });
    IKXAdsManager* ads = Ads();
    // The claim is paid for with an advert, so its button appears only when one is available.
    if (ads && ads->isRewardedAvailable(IKXAdsManager::dj_mfzs)) view->ShowClaimButton(true);
    // The button comes late on purpose of the delay alone; claiming, declining and hiding each
    // clear the timer, so it can't turn up afterwards.
    tm.Delay(kNoThanksDelay).Do([this] {
        if (view) view->ShowNoThanksButton(true);
    });
    if (auto* inGame = FindScreen<IInGameController>(GetGame())) {
        inGame->Show().HideAllElements().ShowCoins(true).ShowTrack(true);
        if (wallet) inGame->SetCoins(wallet->Money());
        if (levelController) {
            // The id and the flag are chosen together: a bonus track passes its own id with true,
            // a normal level its current id with false.
            const bool bonus = levelController->IsBonusTrack();
            inGame->SetTrack(
                bonus ? levelController->BonusTrackId() : levelController->CurrentLevelId(), bonus);
        }
    }
}

void SpecialOfferController::HideView() {
    tm.Clear();
    isHasHandlers = false;
    if (view) view->Hide();
}

void SpecialOfferController::ClaimHandler(const BicycleUnlock& entry) {
    view->ShowClaimEffect();
    // Both buttons go, and the pending delay with them, before the advert starts, so no second
    // answer can be given while it plays.
    view->ShowClaimButton(false);
    view->ShowNoThanksButton(false);
    tm.Clear();
    IKXAdsManager* ads = Ads();
    if (!ads) {
        DeclineHandler(entry);
        return;
    }
    // The unlock type decides twice: which advert placement is shown and, once it has been
    // watched, how the bicycle is unlocked.
    const bool exchange = entry.bicycleUnlockType == BicycleUnlockType::ExchangeUnlock;
    // The entry is captured by value, because the result may arrive after the caller's reference
    // has ended.
    ads->showRewarded(exchange ? IKXAdsManager::exchange_special_popip : IKXAdsManager::dj_mfzs,
                      [this, entry, exchange](bool watched) {
                          if (!watched) {
                              DeclineHandler(entry);
                              return;
                          }
                          Hide();
                          if (!bicyclesCollection)
                              bicyclesCollection = engine::FindObjectOfType<IBicyclesCollection>();
                          // Exchange bicycles are unlocked through the collection, which is given
                          // the dictionary's current one; the others are unlocked by the
                          // dictionary itself. If the object needed is missing, the unlock is
                          // skipped but the lobby is still asked to play.
                          if (exchange) {
                              if (bicyclesCollection && bicyclesDictionary)
                                  bicyclesCollection->UnlockExchangeTypeBicycle(
                                      bicyclesDictionary->GetCurrentBicycle());
                          } else if (bicyclesDictionary) {
                              bicyclesDictionary->UnlockCurrentBicycle();
                          }
                          if (auto* lobby = FindScreen<ILobbyController>(GetGame()))
                              lobby->TryPlay();
                      });
}

// Also reached from a claim that fell through, so it clears the buttons and the timer itself,
// whichever way it was entered.
void SpecialOfferController::DeclineHandler(const BicycleUnlock&) {
    view->ShowClaimButton(false);
    view->ShowNoThanksButton(false);
    tm.Clear();
    ++cancelSessionCounter;
    // Showing the offer made its bicycle the current one; declining puts back the one that was in
    // use when the track started.
    if (bicyclesDictionary)
        bicyclesDictionary->SelectBicycleByType(bicyclesDictionary->BicycleTypeAtTrackStart());
    // Runs the remote decision only on a first game session try, and skips it if the config or the
    // decision is missing.
    if (levelController && levelController->IsFirstGameSessionTry())
        if (auto* config = engine::FindObjectOfType<IRemoteConfig>())
            if (Decision* decision = config->GetDecisionOf(AbTestId::InterFirst))
                decision->Execute();
    Hide();
    if (auto* lobby = FindScreen<ILobbyController>(GetGame())) lobby->ShowView();
}

}  // namespace fw
