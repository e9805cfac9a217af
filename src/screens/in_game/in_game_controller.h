#pragma once
// The in-game screen's controller: the layer over the race that the lobby, the race and the
// result screens share. While shown it follows the race (speed, place, the bonus track's
// distance and reward, the finish-coins payout for the win screen) and the settings panel's
// switches; at the finish or the crash it reports the level to the ads manager and hands over
// to the result screens; the pause panel's exit restarts the level through it.
#include "contracts/screens/i_in_game_controller.h"
#include "platform/ecs/task_sequence.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/subscriptions.h"
#include "screens/framework/screen_controller.h"
#include "screens/in_game/in_game_view.h"

#include <functional>
#include <memory>

namespace fw {

class BonusTrackRewardCounterArgs;
class FinishArgs;
class FinishCoinsSystemArgs;
class IMenu;
class LeaderPositionArgs;
class PlayerDieArgs;
class VelocityChangeArgs;

class InGameController : public ScreenController<InGameController, InGameView>,
                         public IInGameController {
public:
    static constexpr const char* kViewPath = "LoomUI/InGameView/InGameView";
    // Seconds between a bonus track's finish and its result screen.
    static constexpr float kBonusDebreifingDelay = 3.0f;

    void AddedToEngine(ecs::Engine& aEngine) override;
    void RemovedFromEngine(ecs::Engine& aEngine) override;
    // Advances the running task sequence (the bonus finish's wait).
    void Update(float deltaTime) override;

    InGameController& Show() override;
    InGameController& Hide() override;
    InGameController& HideAllElements() override;

    InGameController& ShowTrack(bool visible) override;
    InGameController& ShowCoins(bool visible) override;
    InGameController& ShowPlace(bool visible) override;
    InGameController& ShowSpeedometer(bool visible) override;
    InGameController& ShowDigitalSpeedometer(bool visible) override;
    InGameController& ShowDistance(bool visible) override;
    InGameController& ShowRestartButton(bool visible) override;
    InGameController& ShowSettingButton(bool visible) override;
    InGameController& ShowBonusReward(bool visible) override;
    InGameController& ShowBoost(bool visible) override;

    InGameController& SetTrack(int number, bool isBonusTrack) override;
    InGameController& SetCoins(int coins) override;
    InGameController& SetPlace(int place) override;
    InGameController& SetSpeed(float kmPerHour) override;
    InGameController& SetBoost(int boost) override;
    InGameController& SetDistance(float metres) override;
    InGameController& SetTotalDistance(float metres) override;
    InGameController& SetBonusReward(int coins) override;
    InGameController& SetSounds(bool on) override;
    InGameController& SetVibro(bool on) override;
    int Coins() const override;
    void SetCoinsTarget(int coins) override;

    InGameController& OnRestart(std::function<void()> callback) override;
    engine::Vector3 GetCashBarPosition() const override;

    void SetUserConfig(IUserConfig* value) override;
    void SetLeaderController(ILeaderController* value) override;
    void SetFinishCoinsSystem(IFinishCoinsSystem* value) override;
    void SetPlayer(IPlayer* value) override;
    void SetLevelController(ILevelController* value) override;
    void SetSceneManager(ISceneManager* value) override;
    void SetRivalKnockedCounter(IRivalKnockedCounter* value) override;
    void SetPlayerSystem(IPlayerSystem* value) override;
    void SetBonusBonusTrackRewardCounter(IBonusBonusTrackRewardCounter* value) override;

    // The pause panel's exit: restarts the level behind the loading cover.
    void Restart();

protected:
    void AttachHandlers() override;
    void DetachHandlers() override;
    void FillView() override;

private:
    // The race's handlers; renewed when a service is handed over while the screen is shown.
    void AttachRaceHandlers();
    void SettingView_EventSoundsChange(void* sender);
    void SettingView_EventVibroChange(void* sender);
    void Player_ChangeVelocity(void* sender, const VelocityChangeArgs& e);
    void LeaderController_ChangeLeaderPosition(void* sender, const LeaderPositionArgs& e);
    void FinishCoinsSystem_AmountCurrentLevelChange(void* sender, const FinishCoinsSystemArgs& e);
    void BonusBonusTrackRewardCounter_UpdateValues(void* sender,
                                                   const BonusTrackRewardCounterArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);
    void Player_Die(void* sender, const PlayerDieArgs& e);

    // Runs `call` on the view when there is one; returns the controller for chaining.
    template <typename F>
    InGameController& Forward(F call) {
        if (auto* v = view.Get()) call(*v);
        return *this;
    }
    bool IsBonusTrack() const;
    // The level type and number the ads manager's reports name.
    const char* LevelType() const;
    int LevelNumber() const;
    void ExecuteInterFirst() const;
    IMenu* GetMenu() const;
    void HideLoadingCover() const;

    engine::Ref<IUserConfig> userConfig;
    engine::Ref<ILeaderController> leaderController;
    engine::Ref<IFinishCoinsSystem> finishCoinsSystem;
    engine::Ref<IPlayer> player;
    engine::Ref<ILevelController> levelController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IRivalKnockedCounter> rivalKnockedCounter;
    engine::Ref<IBonusBonusTrackRewardCounter> bonusBonusTrackRewardCounter;
    engine::Ref<IPlayerSystem> playerSystem;

    std::unique_ptr<ecs::TaskSequence> tm;
    std::function<void()> callbackRestart;
    engine::Subscriptions handlers;
    engine::Subscriptions raceHandlers;
    engine::ScopedConnection exitClick;
};

}  // namespace fw
