/*
 * Opens the one screen named by what, once the wait for the start screens is over. Update polls
 * that wait and calls Open a single time; Open finds the menu, hides the loading screen and then
 * takes the branch for the name. The bonus and offer branches hand over the services before
 * showing their screen, while the shop is shown first, since its view is needed to pick an item.
 */
#include "app/screen_showcase.h"

#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/progression/i_bicycles_collection.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/shell/i_game.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "screens/bonus_results/bonus_debreifing_controller.h"
#include "screens/bonus_results/bonus_fail_controller.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "screens/shop/offer_controller.h"
#include "screens/shop/shop_controller.h"
#include "screens/shop/shop_item.h"

namespace fw {

// These names must match the branches in Open; a name without a branch would only hide the loading
// screen.
bool ScreenShowcase::IsKnown(const std::string& name) {
    return name == "bonus-win" || name == "bonus-fail" || name == "shop" || name == "offer";
}

void ScreenShowcase::Update() {
    if (opened_ || !wait_.Poll()) return;
    // Set before Open, so an attempt that finds no menu is not repeated.
    opened_ = true;
    Open();
}

void ScreenShowcase::Open() {
    auto* game = engine::FindObjectOfType<IGame>();
    // The cast gives null as well when the game's menu is not a Menu, and then nothing opens.
    auto* menu = game ? dynamic_cast<Menu*>(game->GetMenu()) : nullptr;
    if (!menu) return;
    engine::Log::Info("[ScreenShowcase] opening {}", what);
    auto* level = engine::FindObjectOfType<ILevelController>();
    auto* wallet = engine::FindObjectOfType<IWallet>();
    auto* bicycles = engine::FindObjectOfType<IBicyclesDictionary>();
    if (auto* loading = menu->GetController<LoadingController>()) loading->Hide();
    if (what == "bonus-win") {
        auto* c = menu->GetController<BonusDebreifingController>();
        c->SetLevelController(level);
        c->SetWallet(wallet);
        c->SetFinishCoinsSystem(engine::FindObjectOfType<IFinishCoinsSystem>());
        c->SetBonusBonusTrackRewardCounter(
            engine::FindObjectOfType<IBonusBonusTrackRewardCounter>());
        c->Show();
    } else if (what == "bonus-fail") {
        auto* c = menu->GetController<BonusFailController>();
        c->SetLevelController(level);
        c->SetWallet(wallet);
        c->SetBonusTrackCounter(engine::FindObjectOfType<IBonusTrackCounter>());
        c->SetSceneManager(engine::FindObjectOfType<ISceneManager>());
        c->SetPlayController(engine::FindObjectOfType<IPlayController>());
        auto* counter = engine::FindObjectOfType<IBonusBonusTrackRewardCounter>();
        // Without a counter, distance and reward show as 0. The casts drop the fraction: 118.9
        // becomes 118.
        c->SetTrack(level ? level->BonusTrackId() : 0)
            .SetDistance(counter ? static_cast<int>(counter->Distance()) : 0)
            .SetReward(counter ? static_cast<int>(counter->RewardAmount()) : 0);
        c->Show();
    } else if (what == "offer") {
        auto* c = menu->GetController<SpecialOfferController>();
        c->SetLevelController(level);
        c->SetWallet(wallet);
        c->SetBicyclesDictionary(bicycles);
        if (!bicycles) return;
        // The first offerable bicycle that is still locked.
        auto* collection = engine::FindObjectOfType<IBicyclesCollection>();
        // Skips bicycles of the RVUnlock kind, those already unlocked and those for which the
        // offer has no preview index. Without a collection nothing can be told to be locked, so no
        // offer opens.
        for (const auto& e : bicycles->GetBicyclesList())
            if (e.bicycleUnlockType != BicycleUnlockType::RVUnlock && collection &&
                !collection->IsBicycleUnlock(e) &&
                SpecialOfferView::PreviewIndex(e.BicycleType) >= 0) {
                // Records the bicycle in use as the one from the track's start before the offer is
                // shown.
                bicycles->SetBicycleTypeAtTrackStart(bicycles->GetCurrentBicycle().BicycleType);
                c->ShowOffer(e.BicycleType);
                // One offer is enough; later matches in the list are not considered.
                return;
            }
    } else if (what == "shop") {
        auto* c = menu->GetController<ShopController>();
        c->ShowView();
        ShopView* view = c->GetView();
        if (!view) return;
        // Picks the first locked exchange item. If there is none, the code below still runs, with
        // the view's selection left as it was.
        for (ShopItem* item : view->Items())
            if (item->data.bicycleUnlockType == BicycleUnlockType::ExchangeUnlock &&
                item->IsLocked()) {
                view->PickItem(item);
                break;
            }
        // Either enters the given code and exchanges it at once, or opens the popup with the code.
        // A view without an input field skips the typing but still calls Exchange.
        if (typeCode) {
            if (view->input) view->input->SetValue(exchangeCode);
            view->Exchange();
        } else {
            view->ShowExchangeCodePopup();
        }
    }
}

}  // namespace fw
