#pragma once
#include "contracts/shell/i_user_config.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <limits>

namespace fw {

class FinishArgs;
class IBicyclesDictionary;
class ILevelController;
class IPlayController;
class LevelArgs;
class IMoneySystem;
class MoneyChangeValueArgs;
class IPlayer;
class ISceneManager;
class SceneLoadArgs;

// The player profile: finished level, sound and haptics switches, last bicycle, money counter
// and rate-prompt flag, all kept in the preference store and written at once.
class UserConfig : public engine::Behaviour, public IUserConfig {
public:
    static constexpr const char* keyTapticIsActive = "settings_tapticIsActive";
    static constexpr const char* keySoundIsActive = "settings_soundIsActive";
    static constexpr const char* keyUserMoneyValue = "player_moneyValue";
    static constexpr const char* keyFinishedLevelId = "finishedLevelId";
    static constexpr const char* keyRateUSiOSShowed = "rateUS_iOS_showed";
    static constexpr const char* keyBicycleType = "player_bicycleType";

    // The highest finished level that is read as stored: one more must still be a level id.
    static constexpr int kMaxLevelFinishedId = std::numeric_limits<int>::max() - 1;
    // Stored state is loaded before the level flow reads it.
    static constexpr int kExecutionOrder = -100;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Event<bool>& ChangeSoundStatus() override { return changeSoundStatus; }
    engine::Event<bool>& ChangeVibroStatus() override { return changeVibroStatus; }

    bool TapticIsActive() const override { return tapticIsActive; }
    bool SoundIsActive() const override { return soundIsActive; }
    int PlayerMoneyValue() const override;
    int LevelFinishedId() const override { return levelFinishedId; }
    bool IsRateUSiOSShowed() const override;
    int BicycleType() const override { return bicycleType; }

    void SetSoundActiveStatus(bool isActive) override;
    void SetVibroActiveStatus(bool isActive) override;

    // The reaction to the rider crossing the finish: a regular level is stored as finished,
    // never lowering what is stored. The rider's Finish event calls it.
    void HandlePlayerFinish();

private:
    void LoadLevelFinishedId();
    // Moves the Finish subscription to this rider (null: to none).
    void ListenToPlayer(IPlayer* value);
    void SceneManager_SceneUnloadBegin(void* sender, const SceneLoadArgs& e);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);
    // A race on an unlocked bicycle makes it the profile's bicycle; a one-race trial does not.
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void GameRater_ShowPopup(void* sender);
    void MoneySystem_MoneyValueChange(void* sender, const MoneyChangeValueArgs& e);

    engine::Event<bool> changeSoundStatus;
    engine::Event<bool> changeVibroStatus;

    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<ILevelController> levelController;
    engine::Ref<IPlayer> player;
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
    engine::Ref<IMoneySystem> moneySystem;
    // The scene events, while enabled.
    engine::Subscriptions subscriptions;
    // Finish of the rider listened to; moved by ListenToPlayer.
    engine::Subscriptions playerSubscriptions;

    bool tapticIsActive = true;
    bool soundIsActive = true;
    int levelFinishedId = 0;
    int bicycleType = 0;
};

}  // namespace fw
