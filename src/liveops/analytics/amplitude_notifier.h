#pragma once
// Turns the game's own events into tracked analytics events: the level's start, fail,
// completion, restarts and continue, the start of the ride, rivals knocked off, and the sound
// and vibration switches; each carries the level's name in the analytics form. The money and
// finish-coin events are formatted here too, for the money counter and the finish coins to be
// heard once they offer their events.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <string>

namespace fw {

class IMoneySystem;
class IFinishCoinsSystem;
class TakeMoneyByEnemyDestroyArgs;
class FinishCoinsClaimArgs;

class IABTest;
class ILevelController;
class IPlayController;
class ISceneManager;
class IUserConfig;
class IWayPathLoaderMover;
class LevelArgs;
class LevelFailArgs;
class SceneLoadArgs;

class AmplitudeNotifier : public engine::Behaviour {
public:
    // Plate types of the finish coins' ClaimPlate.
    static constexpr int kPlateRuler = 0;
    static constexpr int kPlateDarts = 1;

    void OnEnable() override;
    void OnDisable() override;

    // The money counter's TakeMoneyByEnemyDestroy (money: its Value).
    void MoneyCounter_TakeMoneyByEnemyDestroy(int money);
    void MoneySystem_TakeMoneyByEnemyDestroy(void* sender, const TakeMoneyByEnemyDestroyArgs& e);
    void FinishCoinsSystem_ClaimPlate(void* sender, const FinishCoinsClaimArgs& e);
    // The finish coins' ClaimPlate; plate types other than Darts and Ruler are not tracked.
    void FinishCoins_ClaimPlate(int plateType, int coins);

private:
    std::string Level() const;
    void LevelController_LevelStart(void* sender, const LevelArgs& e);
    void LevelController_LevelFail(void* sender, const LevelFailArgs& e);
    void LevelController_LevelComplete(void* sender, const LevelArgs& e);
    void LevelController_LevelRestart(void* sender, const LevelArgs& e);
    void LevelController_LevelStuckRestart(void* sender, const LevelFailArgs& e);
    void LevelController_LevelContinue(void* sender, const LevelArgs& e);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void WayPathLoaderMover_PlayerDestroyEnemy(void* sender);
    void UserConfig_ChangeSoundStatus(void* sender, const bool& isActive);
    void UserConfig_ChangeVibroStatus(void* sender, const bool& isActive);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    // The path mover belongs to the track scene, so it is looked for again with every track.
    void FindPathMover();

    engine::Ref<ILevelController> levelController;
    engine::Ref<IPlayController> playController;
    engine::Ref<IWayPathLoaderMover> wayPathLoaderMover;
    engine::Ref<IABTest> abTest;
    engine::Ref<IUserConfig> userConfig;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IMoneySystem> moneySystem;
    engine::Ref<IFinishCoinsSystem> finishCoinsSystem;
    engine::Subscriptions subscriptions;
    engine::Subscriptions moverSubscriptions;
};

}  // namespace fw
