#pragma once
// The in-game screen as the other screens drive it: the lobby, the result screens, the bonus
// screens and the special offer switch its single elements on and off and set its values; every
// call returns the screen so that calls chain. The coordinator hands it the race's services once
// the first track is ready.
#include <functional>

#include "platform/mathf.h"

namespace fw {

class IBonusBonusTrackRewardCounter;
class IFinishCoinsSystem;
class ILeaderController;
class ILevelController;
class IPlayer;
class IPlayerSystem;
class IRivalKnockedCounter;
class ISceneManager;
class IUserConfig;

class IInGameController {
public:
    virtual ~IInGameController() = default;

    // Shows the screen (attaching its race handlers); Hide hides every element, then the screen.
    virtual IInGameController& Show() = 0;
    virtual IInGameController& Hide() = 0;
    // Hides every element except the settings button.
    virtual IInGameController& HideAllElements() = 0;

    // Element switches.
    virtual IInGameController& ShowTrack(bool visible) = 0;
    virtual IInGameController& ShowCoins(bool visible) = 0;
    virtual IInGameController& ShowPlace(bool visible) = 0;
    virtual IInGameController& ShowSpeedometer(bool visible) = 0;
    virtual IInGameController& ShowDigitalSpeedometer(bool visible) = 0;
    virtual IInGameController& ShowDistance(bool visible) = 0;
    virtual IInGameController& ShowRestartButton(bool visible) = 0;
    virtual IInGameController& ShowSettingButton(bool visible) = 0;
    virtual IInGameController& ShowBonusReward(bool visible) = 0;
    virtual IInGameController& ShowBoost(bool visible) = 0;

    // Values.
    virtual IInGameController& SetTrack(int number, bool isBonusTrack) = 0;
    virtual IInGameController& SetCoins(int coins) = 0;
    virtual IInGameController& SetPlace(int place) = 0;
    // Speed in km/h.
    virtual IInGameController& SetSpeed(float kmPerHour) = 0;
    virtual IInGameController& SetBoost(int boost) = 0;
    // Distances in metres.
    virtual IInGameController& SetDistance(float metres) = 0;
    virtual IInGameController& SetTotalDistance(float metres) = 0;
    virtual IInGameController& SetBonusReward(int coins) = 0;
    virtual IInGameController& SetSounds(bool on) = 0;
    virtual IInGameController& SetVibro(bool on) = 0;
    // The rolling coin number's target: reading gives the target, writing rolls towards it.
    virtual int Coins() const = 0;
    virtual void SetCoinsTarget(int coins) = 0;

    // The one-shot callback the next restart runs.
    virtual IInGameController& OnRestart(std::function<void()> callback) = 0;
    // The coin bar's position in the UI root's coordinates (where flying coins land).
    virtual engine::Vector3 GetCashBarPosition() const = 0;

    // Services handed over by the coordinator.
    virtual void SetUserConfig(IUserConfig* value) = 0;
    virtual void SetLeaderController(ILeaderController* value) = 0;
    virtual void SetFinishCoinsSystem(IFinishCoinsSystem* value) = 0;
    virtual void SetPlayer(IPlayer* value) = 0;
    virtual void SetLevelController(ILevelController* value) = 0;
    virtual void SetSceneManager(ISceneManager* value) = 0;
    virtual void SetRivalKnockedCounter(IRivalKnockedCounter* value) = 0;
    virtual void SetPlayerSystem(IPlayerSystem* value) = 0;
    virtual void SetBonusBonusTrackRewardCounter(IBonusBonusTrackRewardCounter* value) = 0;
};

}  // namespace fw
