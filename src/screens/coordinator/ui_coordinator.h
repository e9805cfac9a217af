#pragma once
// The coordinator of the screens, a component of the main scene: the screen controllers are
// made before any track exists, so on the level controller's first Ready it hands them the
// race's services and opens the first lobby; after every track load it gives the two fail
// screens the finish plates of the new track; and it re-raises the moment a win screen has slid
// in, for the end-of-race sound and light.
#include "contracts/screens/i_ui_coordinator.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IBicyclesDictionary;
class IBonusBonusTrackRewardCounter;
class IBonusDebreifingController;
class IBonusFailController;
class IBonusTrackController;
class IBonusTrackCounter;
class IDebreifingController;
class IFailController;
class IFinishCoinsSystem;
class IFlyingCoinsController;
class IImprovementsStore;
class IInGameController;
class ILeaderController;
class ILevelController;
class ILoadingController;
class ILobbyController;
class IMenu;
class IPlayController;
class IPlayer;
class IPlayerSystem;
class IRivalKnockedCounter;
class ISceneManager;
class ISpecialOfferController;
class IUserConfig;
class IWallet;

class UICoordinator : public engine::Behaviour, public IUICoordinator {
public:
    engine::Event<> EventLoadedBonusDebreifing;
    engine::Event<> EventLoadedDebreifing;

    engine::Event<>& LoadedBonusDebreifing() override { return EventLoadedBonusDebreifing; }
    engine::Event<>& LoadedDebreifing() override { return EventLoadedDebreifing; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsFirstLevelControllerReady() const { return isFirstLevelControllerReady; }

private:
    void FindServices();
    // The race's own parts arrive with the track, so they are looked for again when it is ready.
    void FindTrackServices();
    void FindControllers();
    void WireControllers();
    void LevelController_Ready(void* sender);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void DebreifingController_Load(void*) { EventLoadedDebreifing.Invoke(this); }
    void BonusDebreifingController_Load(void*) { EventLoadedBonusDebreifing.Invoke(this); }

    engine::Ref<IBonusBonusTrackRewardCounter> bonusBonusTrackRewardCounter;
    engine::Ref<ILevelController> levelController;
    engine::Ref<IFinishCoinsSystem> finishCoinsSystem;
    engine::Ref<ILeaderController> leaderController;
    engine::Ref<IBonusTrackCounter> bonusTrackCounter;
    engine::Ref<IUserConfig> userConfig;
    engine::Ref<IImprovementsStore> improvementsStore;
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
    engine::Ref<IWallet> wallet;
    engine::Ref<IPlayController> playController;
    engine::Ref<IPlayer> player;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IRivalKnockedCounter> rivalKnockedCounter;
    engine::Ref<IPlayerSystem> playerSystem;

    // The controllers live in the screen scenario for the whole run.
    IBonusDebreifingController* bonusDebreifingController = nullptr;
    IBonusFailController* bonusFailController = nullptr;
    IBonusTrackController* bonusTrackController = nullptr;
    IDebreifingController* debreifingController = nullptr;
    IFailController* failController = nullptr;
    IFlyingCoinsController* flyingCoinsController = nullptr;
    IInGameController* inGameController = nullptr;
    ILoadingController* loadingController = nullptr;
    ILobbyController* lobbyController = nullptr;
    ISpecialOfferController* specialOfferController = nullptr;

    bool isFirstLevelControllerReady = true;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
