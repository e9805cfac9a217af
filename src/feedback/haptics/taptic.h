#pragma once
// Vibration on race events, in the track scene: landings, ramps, bumps, knocked-off rivals,
// the finish plate and a pulsing finish, played through the platform's haptics facility. It
// obeys the profile's vibration switch and stays still until a second after play started, so
// the start of a ride never buzzes.
#include "contracts/ride/finish_args.h"
#include "contracts/ride/player_collision_args.h"
#include "contracts/ride/player_ground_args.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/haptics/haptics.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/subscriptions.h"

namespace fw {

class IPlayer;
class IPlayController;
class ISceneManager;
class IUserConfig;
class IWayPathLoaderMover;

class Taptic : public engine::Behaviour {
public:
    // Seconds after play starts during which nothing vibrates.
    static constexpr float kQuietSeconds = 1.0f;
    // The finish pattern: four light impacts, this many seconds apart.
    static constexpr int kFinishPulses = 4;
    static constexpr float kFinishPulseSeconds = 0.25f;

    // Scene data: every vibration writes a log line.
    bool IsDebug = false;

    bool IsActive() const { return isActive; }
    bool IsPlayerStarted() const { return isPlayerStarted; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanVibrate() const;
    void Vibrate(haptics::HapticKind kind, const char* debugLine);
    engine::Routine FinishPattern();

    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void SceneManager_SceneUnloadBegin(void* sender, const SceneLoadArgs& e);
    void UserConfig_ChangeVibroStatus(void* sender, const bool& isActive);
    void Player_Shake(void* sender);
    void Player_ContactWithFinishPlate(void* sender, const PlayerCollisionArgs& e);
    void Player_RampEnter(void* sender);
    void Player_GroundStatusChange(void* sender, const PlayerGroundArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);
    void WayPathLoaderMover_PlayerDestroyEnemy(void* sender);

    bool isActive = true;
    bool isPlayerStarted = false;
    float playStartTime = 0.0f;
    engine::Ref<IUserConfig> userConfig;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
