#pragma once
// The lobby's logic between races: opens the lobby (or the special offer the bicycle popup
// prefers) once the next track is ready, fills the view with the shown bicycle, its lock and the
// upgrade showcase, pays for upgrades with coins or rewarded adverts, unlocks or tries bicycles
// through adverts, and starts the race from the play button. While the lobby shows, the in-game
// display shows only the coins, the settings button and the track number.
#include "contracts/feedback/ui_request_taptic_activate.h"
#include "contracts/game/cycle_id.h"
#include "contracts/progression/bicycle_provider_args.h"
#include "contracts/progression/improvement_args.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/shell/wallet_args.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/subscriptions.h"
#include "screens/framework/screen_controller.h"
#include "screens/lobby/lobby_view.h"
#include "screens/lobby/tutorial_view_swipe.h"
#include "screens/lobby/tutorial_view_upgrade.h"
#include "screens/lobby/upgrade_button_view.h"

#include <functional>
#include <string>

namespace fw {

class IBicyclesDictionary;
class IFinishCoinsSystem;
class IImprovementsStore;
class IInGameController;
class IKXAdsManager;
class ILevelController;
class IMenu;
class IPlayController;
class IUserConfig;
class IWallet;
struct ImprovementsStoreShowCase;

class LobbyController : public ScreenController<LobbyController, LobbyView>,
                        public ILobbyController {
public:
    static constexpr const char* kViewPath = "LoomUI/LobbyView/LobbyView";
    static constexpr const char* kUpgradeTutorialPath = "LoomUI/LobbyView/TutorialView_Upgrade";
    static constexpr const char* kSwipeTutorialPath = "LoomUI/LobbyView/TutorialView_Swipe";
    // Raised after every successful speed upgrade bought from the lobby.
    static engine::Event<>& OnUpgradeSuccess();

    void AddedToEngine(ecs::Engine& aEngine) override;

    // Asks for the lobby (or the special offer) as soon as the next track is ready.
    void Show() override;
    void Hide() override { HideView(); }
    void ShowView() override;
    void HideView() override;
    void TryPlay() override;
    bool IsActive() const override { return ScreenController::IsActive(); }
    bool IsRideStarted() const override { return isRideStarted; }
    void OnComplete(std::function<void()> callback) override {
        ScreenController::OnComplete(std::move(callback));
    }

    void SetUserConfig(IUserConfig* value) override;
    void SetLevelController(ILevelController* value) override;
    void SetImprovementsStore(IImprovementsStore* value) override;
    void SetBicyclesDictionary(IBicyclesDictionary* value) override;
    void SetWallet(IWallet* value) override;
    void SetPlayController(IPlayController* value) override;
    void SetFinishCoinsSystem(IFinishCoinsSystem* value) override;

    // Fills the bicycle part of the view from the catalogue's announcement.
    void SetBicycleDescription(const BicycleProviderArgs& e);

    CycleId DictionarySelectedBicycleType() const { return dictionarySelectedBicycleType; }
    TutorialView_Upgrade* UpgradeTutorial() const { return upgradeTutorial.Get(); }
    TutorialView_Swipe* SwipeTutorial() const { return swipeTutorial.Get(); }

protected:
    void AttachHandlers() override;
    void DetachHandlers() override;

private:
    // The bicycle-popup decision, once the track is ready: the lobby or the special offer.
    void RunBicyclePopup();
    void FillUpgradeButtons(const ImprovementsStoreShowCase& showcase);
    // The level number the screens show: the bonus-track id on a bonus track.
    int ShownLevel() const;
    bool IsBonusTrack() const;
    IMenu* Menu() const;
    // The in-game display; null (one warning line) while the game has none.
    IInGameController* InGame();
    IKXAdsManager* Ads() const;
    bool IsRewardedAvailable(const char* place) const;
    // Hides the loading cover; `then` runs once it is hidden.
    void HideLoadingCover(std::function<void()> then = {});
    void HideOtherScreens();
    void OpenShop();

    void View_ScrollLeft(void*);
    void View_ScrollRight(void*);
    void View_TryNow(void*);
    void View_Shop(void*);
    void View_RVUnlock(void*);
    void View_Exchange(void*);
    void View_Play(void*);
    void UpgradePanel_EventUpgrade(void*, const UpgradeButtonKind& kind);
    void UpgradeButton_Click(void*, const UpgradeButtonKind& kind);
    void ImprovementsStore_UpdateSaledImprovements(void*, const ShowcaseImprovementArgs& e);
    void BicyclesDictionary_SelectBicycle(void*, const BicycleProviderArgs& e);
    void Wallet_ChangeAmount(void*, const WalletArgs& e);
    void TapticSelector_TapticRequestActive(void*, const UIRequestTapticActivate& e);
    void UserConfig_ChangeVibroStatus(void*, const bool& value);
    void BuyUpgrade(UpgradeButtonKind kind);

    engine::Ref<IUserConfig> userConfig;
    engine::Ref<ILevelController> levelController;
    engine::Ref<IImprovementsStore> improvementsStore;
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
    engine::Ref<IWallet> wallet;
    engine::Ref<IPlayController> playController;
    engine::Ref<IFinishCoinsSystem> finishCoinsSystem;
    engine::Ref<TutorialView_Upgrade> upgradeTutorial;
    engine::Ref<TutorialView_Swipe> swipeTutorial;

    CycleId dictionarySelectedBicycleType = CycleId::Default;
    // Set once play started the ride, cleared by the next Show(): a lobby the popup opens after
    // the ride began without it (a test's or a benchmark's autostart) stays closed.
    bool isRideStarted = false;
    bool warnedNoInGame = false;
    bool isAnsweringTaptic = false;
    engine::Subscriptions handlers;
};

}  // namespace fw
