#pragma once
#include "contracts/shell/i_level_controller.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

class FinishArgs;
class IBonusTrackCounter;
class IPlayer;
class PlayerDieArgs;
class IPlayController;
class ISceneManager;
class IUserConfig;
class IWayPathLoaderMover;
class SceneLoadArgs;

// Knows the level being played and raises its moments; renewed at every track load.
class LevelController : public engine::Behaviour, public ILevelController {
public:
    // IsRestartRequested (ILevelController) is moved into this by every load request, which
    // therefore tells whether the loaded track came from the in-game restart.
    static bool IsLevelLoadedByRestart;

    // The world gravity (m/s², downwards) while a finished rider rolls out over the finish
    // plates.
    static constexpr float kFinishGravity = 50.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Event<LevelFailArgs>& LevelFail() override { return levelFail; }
    engine::Event<LevelArgs>& LevelStart() override { return levelStart; }
    engine::Event<LevelArgs>& LevelComplete() override { return levelComplete; }
    engine::Event<LevelArgs>& LevelRestart() override { return levelRestart; }
    engine::Event<LevelArgs>& LevelContinue() override { return levelContinue; }
    engine::Event<LevelFailArgs>& LevelStuckRestart() override { return levelStuckRestart; }
    engine::Event<>& Ready() override { return ready; }

    bool IsBonusTrack() const override { return isBonusTrack; }
    int CurrentLevelId() const override { return currentLevelId; }
    int BonusTrackId() const override { return bonusTrackId; }
    bool IsFirstTry() const override { return isFirstTry; }
    bool IsFirstGameSessionTry() const override { return sceneLoadedCounter == 1; }

    void Restart() override;
    void Revive() override;
    std::string GetCurrentLevelNameInAmplitudeFormat() const override;
    void SetLevelComplete() override;
    void OnReady(std::function<void()> onReady) override;

    // The reaction to the rider crossing the finish: heavy gravity for the roll-out over the
    // plates, then LevelComplete. The rider's Finish event calls it.
    void HandlePlayerFinish();

    IPlayer* Player() const { return player.Get(); }
    // Only fills an empty reference: the rider found first stays the one listened to.
    void SetPlayer(IPlayer* value) override;

private:
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);
    void Player_Die(void* sender, const PlayerDieArgs& e);
    LevelArgs CurrentArgs() const;

    engine::Event<LevelFailArgs> levelFail;
    engine::Event<LevelArgs> levelStart;
    engine::Event<LevelArgs> levelComplete;
    engine::Event<LevelArgs> levelRestart;
    engine::Event<LevelArgs> levelContinue;
    engine::Event<LevelFailArgs> levelStuckRestart;
    engine::Event<> ready;

    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IPlayController> playController;
    engine::Ref<IUserConfig> userConfig;
    engine::Ref<IBonusTrackCounter> bonusTrackCounter;
    engine::Ref<IPlayer> player;
    // The events listened to while enabled, the rider's included (also when it introduces
    // itself later through SetPlayer).
    engine::Subscriptions subscriptions;
    engine::Ref<IWayPathLoaderMover> wayPathLoaderMover;

    std::vector<std::function<void()>> callbacks;
    bool isBonusTrack = false;
    int bonusTrackId = 0;
    int bonusTrackLastPlayedId = 0;
    int currentLevelId = 0;
    int sceneLoadedCounter = 0;
    float levelStartPlayingTime = 0.0f;
    bool isFirstTry = true;
};

}  // namespace fw
