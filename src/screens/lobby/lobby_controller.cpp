/*
 * Runs the lobby from the moment the track is ready until the ride starts. Show waits for the
 * level controller, RunBicyclePopup lets a configured decision take over or opens the lobby
 * itself, and ShowView hooks the events, fills the view and lifts the loading cover. Bicycle,
 * wallet and store events then keep the view current, while clicks buy upgrades, unlock bicycles,
 * open the shop or start the ride. TryPlay sets isRideStarted, which keeps a late popup or
 * ShowView from opening over the ride. ShowView and HideView must stay paired through
 * isHasHandlers, or events would be handled twice or not at all.
 */
#include "screens/lobby/lobby_controller.h"

#include "contracts/feedback/i_taptic_selector.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/liveops/ab_test_id.h"
#include "contracts/liveops/decision.h"
#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/liveops/i_remote_config.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/progression/i_improvement_controller.h"
#include "contracts/progression/i_improvements_store.h"
#include "contracts/screens/i_bonus_screens.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_user_config.h"
#include "contracts/shell/i_wallet.h"
#include "platform/ecs/type_name.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/object_factory.h"

#include <typeinfo>

namespace fw {

namespace {

// Used for the upgrade log line; a value outside the enum gives an empty string.
constexpr const char* KindName(UpgradeButtonKind kind) {
    switch (kind) {
        case UpgradeButtonKind::MaxSpeed:
            return "MaxSpeed";
        case UpgradeButtonKind::Steering:
            return "Steering";
        case UpgradeButtonKind::ExtraBonus:
            return "ExtraBonus";
    }
    return "";
}

// Hides a screen another part of the game may not have built yet.
template <typename T>
void HideIfThere(IMenu& menu) {
    if (menu.ContainsController<T>()) menu.GetController<T>()->Hide();
}

}  // namespace

// One event shared by the whole class, created on the first call. In BuyUpgrade a speed upgrade
// raises it; steering and bonus upgrades do not.
engine::Event<>& LobbyController::OnUpgradeSuccess() {
    static engine::Event<> event;
    return event;
}

// Without a game there is no UI root, and both tutorials are created with a null parent.
void LobbyController::AddedToEngine(ecs::Engine& aEngine) {
    ScreenController::AddedToEngine(aEngine);
    IGame* game = GetGame();
    engine::Transform* root = game ? game->UIRoot() : nullptr;
    // The tutorials outlive the lobby's own view: the steering one shows during the ride.
    upgradeTutorial = ObjectFactory::Create<TutorialView_Upgrade>(kUpgradeTutorialPath, root);
    swipeTutorial = ObjectFactory::Create<TutorialView_Swipe>(kSwipeTutorialPath, root);
}

void LobbyController::SetUserConfig(IUserConfig* value) {
    userConfig = value;
}

void LobbyController::SetLevelController(ILevelController* value) {
    levelController = value;
}

void LobbyController::SetImprovementsStore(IImprovementsStore* value) {
    improvementsStore = value;
}

void LobbyController::SetBicyclesDictionary(IBicyclesDictionary* value) {
    bicyclesDictionary = value;
}

void LobbyController::SetWallet(IWallet* value) {
    wallet = value;
}

void LobbyController::SetPlayController(IPlayController* value) {
    playController = value;
}

void LobbyController::SetFinishCoinsSystem(IFinishCoinsSystem* value) {
    finishCoinsSystem = value;
}

IMenu* LobbyController::Menu() const {
    IGame* game = GetGame();
    return game ? game->GetMenu() : nullptr;
}

// The display is looked up on each call, so one that is added later is picked up. The flag limits
// the warning to one line, since callers such as the wallet handler may ask often. Callers must
// test the result for null.
IInGameController* LobbyController::InGame() {
    IMenu* menu = Menu();
    if (menu && menu->ContainsController<IInGameController>())
        return menu->GetController<IInGameController>();
    if (!warnedNoInGame) {
        warnedNoInGame = true;
        engine::Log::Warning("[Lobby] no in-game display; its coins and track are not shown");
    }
    return nullptr;
}

IKXAdsManager* LobbyController::Ads() const {
    return engine::FindObjectOfType<IKXAdsManager>();
}

// Without an ads manager nothing counts as available, which also keeps the advert-based unlock
// buttons hidden.
bool LobbyController::IsRewardedAvailable(const char* place) const {
    auto* ads = Ads();
    return ads && ads->isRewardedAvailable(place);
}

bool LobbyController::IsBonusTrack() const {
    return levelController && levelController->IsBonusTrack();
}

// Bonus tracks are numbered by their own id, so this number must be read together with
// IsBonusTrack. Without a level controller it is 0.
int LobbyController::ShownLevel() const {
    if (!levelController) return 0;
    return levelController->IsBonusTrack() ? levelController->BonusTrackId()
                                           : levelController->CurrentLevelId();
}

// Without a loading screen the continuation runs at once, inside this call; otherwise it is handed
// to the cover as its completion callback. Callers must work with either timing.
void LobbyController::HideLoadingCover(std::function<void()> then) {
    IMenu* menu = Menu();
    auto* loading = menu ? menu->GetController<LoadingController>() : nullptr;
    if (!loading) {
        if (then) then();
        return;
    }
    loading->Hide();
    if (then) loading->OnComplete([then = std::move(then)](LoadingController&) { then(); });
}

void LobbyController::Show() {
    // Cleared before OnReady is called, because RunBicyclePopup reads it: a flag left over from
    // the last ride would keep the lobby closed.
    isRideStarted = false;
    if (!levelController) {
        engine::Log::Warning("[Lobby] no level controller; the lobby cannot wait for the track");
        return;
    }
    levelController->OnReady([this] { RunBicyclePopup(); });
}

void LobbyController::RunBicyclePopup() {
    // A ride started before the track reported ready (a run started at once) is not interrupted
    // by the special offer either: the offer would swap the bicycle under the rider.
    if (isRideStarted) {
        engine::Log::Info("[Lobby] the ride has started; no bicycle popup");
        return;
    }
    auto* config = engine::FindObjectOfType<IRemoteConfig>();
    // A configured decision takes over completely. The return after it keeps the fallback below
    // from opening the lobby as well.
    if (Decision* decision = config ? config->GetDecisionOf(AbTestId::BicyclePopup) : nullptr) {
        decision->Execute();
        return;
    }
    // Without the configured popup the lobby itself opens, as the popup's lobby branch does.
    engine::Log::Warning("[Lobby] no bicycle popup decision; opening the lobby");
    HideLoadingCover([this] { ShowView(); });
}

void LobbyController::ShowView() {
    // Checked again although RunBicyclePopup has checked it: hiding the cover can take time, and a
    // ride may have started meanwhile.
    if (isRideStarted) {
        engine::Log::Info("[Lobby] the ride has started; the lobby stays closed");
        return;
    }
    // ShowView may run again without a HideView in between, as after the shop, and the flag then
    // prevents double subscriptions. Hooking comes before Reinitialize below, so a selection
    // announced there would reach SetBicycleDescription.
    if (!isHasHandlers) {
        AttachHandlers();
        isHasHandlers = true;
    }
    LobbyView* v = GetView();
    if (!v) return;
    ITextLoader* texts = GetTextLoader();
    auto text = [texts](TextId id) { return texts ? texts->Get(id) : std::string(); };
    // Falls back to the given text when there is no loader or the loader lacks the key, unlike the
    // helper above, which gives an empty string without a loader.
    auto value = [texts](const char* key, const char* fallback) {
        return texts && texts->HasKey(key) ? texts->GetByKey(key) : std::string(fallback);
    };
    if (auto* panel = v->upgradePanelRef.Get()) {
        const std::string free = value("UpgradeFree", "免费升级");
        auto label = [&](UpgradeButtonKind kind, TextId title, const std::string& amount) {
            if (auto* button = panel->GetButton(kind)) {
                button->freeUpgradeText = free;
                button->SetTitle(text(title)).SetValue(amount).SetEnable(true);
            }
        };
        // These amounts are fixed label texts. Cost, level and the final enabled state come from
        // FillUpgradeButtons below, which overrides the SetEnable(true) given here when there is a
        // store.
        label(UpgradeButtonKind::MaxSpeed, TextId::AbilityMaxSpeed, "+0.5%");
        label(UpgradeButtonKind::Steering, TextId::AbilitySteering, "+0.5%");
        label(UpgradeButtonKind::ExtraBonus, TextId::AbilityCoinsBonus, "+10%");
    }
    // Two numbers are kept apart: n is what the track label shows, while the first-level rules go
    // by CurrentLevelId even on a bonus track. With bonus track 3 and current level 7, the label
    // gets 3 and the rules see 7.
    const int n = ShownLevel();
    const int currentLevel = levelController ? levelController->CurrentLevelId() : 0;
    v->ShowScrollButtons(currentLevel != 1);
    v->SetTutorial(currentLevel == 1 ? TutorialKind::TutorialOnly
                                     : TutorialKind::TutorialAndUpgrades);
    if (improvementsStore) FillUpgradeButtons(improvementsStore->Showcase());
    if (bicyclesDictionary) bicyclesDictionary->Reinitialize();
    if (IInGameController* inGame = InGame()) {
        // Everything a race may have left on the display is cleared first, then the lobby's own
        // elements are switched on; the other order would hide them again.
        inGame->Show().HideAllElements().ShowCoins(true).ShowSettingButton(true).ShowTrack(true);
        inGame->SetTrack(n, IsBonusTrack());
        if (wallet) inGame->SetCoins(wallet->Money());
    }
    HideOtherScreens();
    v->Show();
    // The cover is lifted and the caller's callback run once the view reports that it has opened.
    // On RunBicyclePopup's fallback path the cover has already been hidden once by then.
    v->OnComplete([this] {
        HideLoadingCover();
        RunCompleteCallback();
    });
    // Stricter than the scroll buttons' test: level 0, the value without a level controller, shows
    // the scroll buttons but no shop.
    v->ShowShop(currentLevel > 1);
}

void LobbyController::HideOtherScreens() {
    IMenu* menu = Menu();
    if (!menu) return;
    HideIfThere<IBonusDebreifingController>(*menu);
    HideIfThere<IBonusFailController>(*menu);
    HideIfThere<IBonusTrackController>(*menu);
    HideIfThere<IDebreifingController>(*menu);
    HideIfThere<IFailController>(*menu);
    HideIfThere<ISpecialOfferController>(*menu);
}

void LobbyController::HideView() {
    // Handlers go first, so a click while the view is closing does nothing. Resetting the flag
    // lets the next ShowView hook them again.
    if (isHasHandlers) {
        DetachHandlers();
        isHasHandlers = false;
    }
    // InGameView's HideAllElements leaves the settings button alone, so it is switched off by name
    // here.
    if (IInGameController* inGame = InGame()) inGame->ShowSettingButton(false).ShowTrack(false);
    PlayHide();
}

// Collects every subscription in one list so that DetachHandlers can drop them together. Each
// source is optional and is skipped when null.
void LobbyController::AttachHandlers() {
    LobbyView* v = GetView();
    if (v) {
        handlers += v->EventScrollLeft.Add([](void*) { engine::Log::Info("Scroll left"); });
        handlers.Add(v->EventScrollLeft, this, &LobbyController::View_ScrollLeft);
        handlers += v->EventScrollRight.Add([](void*) { engine::Log::Info("Scroll right"); });
        handlers.Add(v->EventScrollRight, this, &LobbyController::View_ScrollRight);
        handlers.Add(v->EventTryNow, this, &LobbyController::View_TryNow);
        handlers.Add(v->EventShop, this, &LobbyController::View_Shop);
        handlers.Add(v->EventRVUnlock, this, &LobbyController::View_RVUnlock);
        handlers.Add(v->EventExchange, this, &LobbyController::View_Exchange);
        handlers.Add(v->EventPlay, this, &LobbyController::View_Play);
        if (auto* panel = v->upgradePanelRef.Get()) {
            // The panel's own event is merely logged; the purchase hangs on each button's click,
            // so one press buys one upgrade.
            handlers.Add(panel->EventUpgrade, this, &LobbyController::UpgradePanel_EventUpgrade);
            for (const auto& button : panel->Buttons())
                if (button)
                    handlers.Add(button->EventClick, this, &LobbyController::UpgradeButton_Click);
        }
    }
    if (ITapticSelector* taptic = v ? v->tapticSelector.Get() : nullptr)
        handlers.Add(taptic->TapticRequestActive(), this,
                     &LobbyController::TapticSelector_TapticRequestActive);
    if (userConfig)
        handlers.Add(userConfig->ChangeVibroStatus(), this,
                     &LobbyController::UserConfig_ChangeVibroStatus);
    if (improvementsStore)
        handlers.Add(improvementsStore->UpdateSaledImprovements(), this,
                     &LobbyController::ImprovementsStore_UpdateSaledImprovements);
    if (bicyclesDictionary)
        handlers.Add(bicyclesDictionary->SelectBicycle(), this,
                     &LobbyController::BicyclesDictionary_SelectBicycle);
    if (wallet) handlers.Add(wallet->ChangeAmount(), this, &LobbyController::Wallet_ChangeAmount);
}

void LobbyController::DetachHandlers() {
    handlers.Clear();
}

void LobbyController::FillUpgradeButtons(const ImprovementsStoreShowCase& showcase) {
    LobbyView* v = GetView();
    UpgradePanelView* panel = v ? v->upgradePanelRef.Get() : nullptr;
    if (!panel) return;
    auto fill = [panel](UpgradeButtonKind kind, const Improvement& entry) {
        // An upgrade paid by an advert gets cost 0 whatever its price: with Price 300 and
        // RewardedRequired set, the button receives SetCost(0) and SetRewardedRequired(true).
        if (auto* button = panel->GetButton(kind))
            button->SetCost(entry.RewardedRequired ? 0 : entry.Price)
                .SetLevel(entry.GradeLevel)
                .SetRewardedRequired(entry.RewardedRequired)
                .SetEnable(entry.IsAvailable);
    };
    fill(UpgradeButtonKind::MaxSpeed, showcase.speed);
    fill(UpgradeButtonKind::Steering, showcase.handling);
    fill(UpgradeButtonKind::ExtraBonus, showcase.finishBonus);
}

void LobbyController::SetBicycleDescription(const BicycleProviderArgs& e) {
    // Stored before the view is looked up, because BuyUpgrade prices upgrades for this bicycle
    // type even if there is no view to update.
    dictionarySelectedBicycleType = e.BicycleType();
    LobbyView* v = GetView();
    if (!v) return;
    const BicycleUnlock& entry = e.Entry();
    const bool locked = !e.IsUnlocked();
    const BicycleUnlockType type = entry.bicycleUnlockType;
    // The entry has a single unlock type, so at most one of the three buttons shows, and then only
    // for a locked bicycle with an advert available. A locked LevelUnlock bicycle, for example,
    // can get the try-now button and neither of the others.
    v->ShowExchangeButton(type == BicycleUnlockType::ExchangeUnlock && locked &&
                          IsRewardedAvailable(IKXAdsManager::exchange));
    v->ShowRVUnlockButton(entry, type == BicycleUnlockType::RVUnlock && locked &&
                                     IsRewardedAvailable(IKXAdsManager::rvUnlock));
    v->ShowTryNowButton(type == BicycleUnlockType::LevelUnlock && locked &&
                        IsRewardedAvailable(IKXAdsManager::dj_mfzs));
    v->ShowLock(locked);
    v->ShowTutorial(!locked);
    if (locked) v->SetLockValue(entry);
}

void LobbyController::TryPlay() {
    if (auto* ads = Ads()) ads->OnLevelStart(IsBonusTrack() ? "bonus" : "level", ShownLevel());
    // A refusal leaves the lobby open with its handlers attached, so the player can press again.
    if (!playController || !playController->TryPlay()) return;
    // Set before the lobby closes, so that a ShowView still waiting on the cover or a popup finds
    // it and stops.
    isRideStarted = true;
    HideView();
    if (IInGameController* inGame = InGame()) {
        // The lobby's elements are cleared before the ride's set is chosen. A bonus track shows
        // distance and reward where a normal one shows the place; both have the speedometer and
        // the restart button.
        inGame->HideAllElements();
        if (IsBonusTrack())
            inGame->ShowSpeedometer(true)
                .ShowDistance(true)
                .ShowBonusReward(true)
                .ShowRestartButton(true);
        else
            inGame->ShowPlace(true).ShowRestartButton(true).ShowSpeedometer(true);
        inGame->Show();
    }
}

void LobbyController::View_ScrollLeft(void*) {
    if (bicyclesDictionary) bicyclesDictionary->SelectPreviousBicycle();
}

void LobbyController::View_ScrollRight(void*) {
    if (bicyclesDictionary) bicyclesDictionary->SelectNextBicycle();
}

void LobbyController::View_TryNow(void*) {
    auto* ads = Ads();
    if (!ads) return;
    // An advert that was not watched to its reward neither unlocks the bicycle nor starts the
    // ride. The dictionary is tested inside the callback because that may run later.
    ads->showRewarded(IKXAdsManager::dj_mfzs, [this](bool watched) {
        if (!watched) return;
        if (bicyclesDictionary) bicyclesDictionary->UnlockCurrentBicycle();
        TryPlay();
    });
}

void LobbyController::View_RVUnlock(void*) {
    auto* ads = Ads();
    if (!ads) return;
    ads->showRewarded(IKXAdsManager::rvUnlock_main, [this](bool watched) {
        if (!watched || !bicyclesDictionary) return;
        IBicyclesDictionary& d = *bicyclesDictionary;
        // The watched advert is counted before the refresh, so the refresh works from the new
        // count. Unlike View_TryNow, this does not start a ride.
        d.AddUnlockRVTime(d.GetCurrentBicycle());
        d.RefreshBicycle();
    });
}

void LobbyController::OpenShop() {
    IMenu* menu = Menu();
    IController* shop = nullptr;
    if (menu)
        for (const auto& c : menu->Controllers())
            if (c && ecs::ShortTypeName(typeid(*c)) == "ShopController") shop = c.get();
    if (!shop) {
        // Leaving the lobby for a shop that is not there would leave the player nowhere.
        engine::Log::Warning("[Lobby] no shop; the lobby stays");
        return;
    }
    // Hides the view alone rather than calling HideView, so the handlers stay attached and
    // isHasHandlers stays true; the next ShowView then adds no second set.
    if (LobbyView* v = GetView()) v->Hide();
    shop->ShowView();
    if (IInGameController* inGame = InGame()) inGame->Hide();
}

void LobbyController::View_Shop(void*) {
    OpenShop();
}

void LobbyController::View_Exchange(void*) {
    OpenShop();
}

void LobbyController::View_Play(void*) {
    TryPlay();
}

void LobbyController::UpgradePanel_EventUpgrade(void*, const UpgradeButtonKind& kind) {
    engine::Log::Info("Upgrade `{}`!", KindName(kind));
}

void LobbyController::UpgradeButton_Click(void*, const UpgradeButtonKind& kind) {
    BuyUpgrade(kind);
}

// Buys one upgrade by either of two routes, an advert or money, which both end in sell. The store
// answers with its own update event, and the buttons are redrawn there rather than here.
void LobbyController::BuyUpgrade(UpgradeButtonKind kind) {
    if (!improvementsStore) return;
    const ImprovementsStoreShowCase& showcase = improvementsStore->Showcase();
    // Speed is the starting choice; the branches below replace entry, advert place and type
    // together, and the three must keep matching.
    const Improvement* entry = &showcase.speed;
    const char* place = IKXAdsManager::fast_mfzs;
    ImprovementType type = ImprovementType::Speed;
    if (kind == UpgradeButtonKind::Steering) {
        entry = &showcase.handling;
        place = IKXAdsManager::buff_mfzs;
        type = ImprovementType::Handling;
    } else if (kind == UpgradeButtonKind::ExtraBonus) {
        entry = &showcase.finishBonus;
        place = IKXAdsManager::level_up_mfzs;
        type = ImprovementType::FinishBonus;
    }
    // Captures the type by value and no pointer into the showcase, since the advert's callback may
    // run after this method has returned. The store is tested again for the same reason.
    auto sell = [this, type] {
        if (!improvementsStore) return;
        switch (type) {
            case ImprovementType::Speed:
                improvementsStore->GetSpeedImprovement();
                OnUpgradeSuccess().Invoke(this);
                break;
            case ImprovementType::Handling:
                improvementsStore->GetHandlingImprovement();
                break;
            case ImprovementType::FinishBonus:
                improvementsStore->GetFinishBonusImprovement();
                break;
        }
    };
    // The advert replaces the payment, so no money is spent on this route. Without an ads manager
    // the click does nothing.
    if (entry->RewardedRequired) {
        if (auto* ads = Ads())
            ads->showRewarded(place, [sell](bool watched) {
                if (watched) sell();
            });
        return;
    }
    auto* prices = engine::FindObjectOfType<IImprovementController>();
    int price = 0;
    int grade = 0;
    // The price charged is asked for the selected bicycle and upgrade type at the moment of the
    // click, not taken from the showcase entry. If no next grade can be priced, nothing is bought.
    // The call also fills grade, which is not needed here.
    if (!prices || !prices->TryGetNextImprovementsGradePrice(dictionarySelectedBicycleType, type,
                                                             price, grade))
        return;
    // The money is taken before the upgrade is granted, so a failed payment leaves the store
    // untouched.
    if (!wallet || !wallet->SpendMoney(price)) return;
    sell();
}

void LobbyController::ImprovementsStore_UpdateSaledImprovements(void*,
                                                                const ShowcaseImprovementArgs& e) {
    FillUpgradeButtons(e.ShowCase());
}

void LobbyController::BicyclesDictionary_SelectBicycle(void*, const BicycleProviderArgs& e) {
    SetBicycleDescription(e);
}

// The amount replaces the number on the coin bar; it is not added to it.
void LobbyController::Wallet_ChangeAmount(void*, const WalletArgs& e) {
    if (IInGameController* inGame = InGame()) inGame->SetCoins(e.Amount());
}

// The lobby's vibration toggle asks; the lobby owns the profile's switch while it shows, and the
// settings panel's toggle shows the new state too.
void LobbyController::TapticSelector_TapticRequestActive(void*, const UIRequestTapticActivate& e) {
    // The toggle flips itself once it has asked; the profile's news must not flip it too.
    isAnsweringTaptic = true;
    // The flag covers only news raised inside this call, because it is lowered again on the next
    // line.
    if (userConfig) userConfig->SetVibroActiveStatus(e.IsActive());
    isAnsweringTaptic = false;
    if (IInGameController* inGame = InGame()) inGame->SetVibro(e.IsActive());
}

// The settings panel switched vibration while the lobby shows: the toggle follows.
void LobbyController::UserConfig_ChangeVibroStatus(void*, const bool& value) {
    if (isAnsweringTaptic) return;
    LobbyView* v = GetView();
    ITapticSelector* taptic = v ? v->tapticSelector.Get() : nullptr;
    // ChangeActiveStatus flips the toggle and takes no target state, so it is called only on a
    // mismatch. A toggle showing on is left alone for true and flipped once for false.
    if (taptic && taptic->ShowsActive() != value) taptic->ChangeActiveStatus();
}

}  // namespace fw
