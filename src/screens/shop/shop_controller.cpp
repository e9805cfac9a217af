/*
 * Connects the shop view's events to the advert and bicycle services and to the screens around the
 * shop. ShowView finds the services, attaches the handlers, hands the services to the view and has
 * it build its rows before showing it. Handlers that need an advert act in its callback, and only
 * if it was watched. Leaving goes either back to the lobby through HideView or straight into a
 * race through TryHandler.
 */
#include "screens/shop/shop_controller.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/progression/i_bicycles_collection.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/screens/i_menu.h"
#include "platform/game_object.h"
#include "screens/framework/screen_lookup.h"
#include "screens/shop/shop_view_components.h"

namespace fw {

ShopController::ShopController() {
    RegisterShopViewComponents();
}

// Only unset services are looked up, so one given through a setter is kept, and one not found is
// looked for again at the next ShowView.
void ShopController::FindServices() {
    if (!bicyclesDictionary) bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    if (!bicyclesCollection) bicyclesCollection = engine::FindObjectOfType<IBicyclesCollection>();
    if (!adsManager) adsManager = engine::FindObjectOfType<IKXAdsManager>();
}

void ShopController::AttachHandlers() {
    if (!view) return;
    connections.push_back(view->EventHideShop.Add([this](void*) { HideView(); }));
    connections.push_back(
        view->EventTry.Add([this](void*, const BicycleUnlock& e) { TryHandler(e); }));
    connections.push_back(
        view->EventRV.Add([this](void*, const BicycleUnlock& e) { RVHandler(e); }));
    connections.push_back(
        view->EventExchangeRV.Add([this](void*, const BicycleUnlock& e) { ExchangeRVHandler(e); }));
    connections.push_back(
        view->EventExchange.Add([this](void*, const BicycleUnlock& e) { ExchangeHandler(e); }));
}

void ShopController::DetachHandlers() {
    for (auto& c : connections) c.Disconnect();
    connections.clear();
}

void ShopController::ShowView() {
    FindServices();
    // The flag keeps a repeated ShowView from connecting the handlers twice, which would run each
    // request twice.
    if (!isHasHandlers) {
        AttachHandlers();
        isHasHandlers = true;
    }
    if (!view) return;
    // The services must be set before Init, which reads the list from the dictionary and passes
    // the collection to each row.
    view->bicyclesDictionary = bicyclesDictionary;
    view->bicyclesCollection = bicyclesCollection;
    view->ads = adsManager;
    if (!isInit) {
        view->Init();
        // The view's own answer is kept, so if it could not build its list the next opening tries
        // again.
        isInit = view->IsInit();
    }
    view->Show();
}

void ShopController::HideView() {
    if (isHasHandlers) {
        DetachHandlers();
        isHasHandlers = false;
    }
    if (view) view->Hide();
    if (auto* lobby = FindScreen<ILobbyController>(GetGame())) lobby->ShowView();
    if (auto* inGame = FindScreen<IInGameController>(GetGame())) inGame->Show();
}

// The entry is not used, as UnlockCurrentBicycle works on the dictionary's own current bicycle.
// The shop is closed here without HideView, which would open the lobby instead of starting the
// race.
void ShopController::TryHandler(const BicycleUnlock&) {
    if (!adsManager) return;
    adsManager->showRewarded(IKXAdsManager::dj_mfzs, [this](bool watched) {
        if (!watched) return;
        if (isHasHandlers) {
            DetachHandlers();
            isHasHandlers = false;
        }
        if (view) view->Hide();
        if (bicyclesDictionary) bicyclesDictionary->UnlockCurrentBicycle();
        if (auto* lobby = FindScreen<ILobbyController>(GetGame())) lobby->TryPlay();
    });
}

void ShopController::RVHandler(const BicycleUnlock& entry) {
    if (!adsManager) return;
    // The entry is copied into the callback because the caller's reference need not last until the
    // advert ends.
    adsManager->showRewarded(IKXAdsManager::rvUnlock, [this, entry](bool watched) {
        if (!watched) return;
        if (bicyclesCollection) bicyclesCollection->AddUnlockRVTime(entry);
        if (view) view->UpdateCurrentSelectedItem();
    });
}

void ShopController::ExchangeRVHandler(const BicycleUnlock&) {
    if (!adsManager) return;
    adsManager->showRewarded(IKXAdsManager::exchange, [this](bool watched) {
        if (watched && view) view->ShowExchangeCodePopup();
    });
}

void ShopController::ExchangeHandler(const BicycleUnlock& entry) {
    // The unlock comes before the refresh, since the view asks the collection whether the bicycle
    // is still locked.
    if (bicyclesCollection) bicyclesCollection->UnlockExchangeTypeBicycle(entry);
    if (!view) return;
    view->UpdateCurrentSelectedItem();
    view->ScrollToCurrentSelected();
}

}  // namespace fw
