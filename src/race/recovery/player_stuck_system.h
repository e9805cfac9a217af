#pragma once
#include "contracts/shell/level_args.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class FinishArgs;
class IPlayController;
class IPlayer;
class PlayerDieArgs;

// Notices a ride that has come to a stand: Stuck after the player has stayed below
// stuckedSpeed for longer than stuckedNotifyTime (and again every such period), Unstuck when the
// speed comes back during a timed standing phase.
class PlayerStuckSystem : public engine::Behaviour {
public:
    float stuckedSpeed = 1.0f;       // m/s; slower counts as standing
    float stuckedNotifyTime = 2.0f;  // s of standing before Stuck

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Event<>& Stuck() { return stuck; }
    engine::Event<>& Unstuck() { return unstuck; }

    bool IsPlayStarted() const { return isPlayStarted; }
    bool IsStucked() const { return isStucked; }
    float StuckedTimer() const { return stuckedTimer; }

private:
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void Player_Die(void* sender, const PlayerDieArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);

    float stuckedTimer = 0.0f;
    bool isStucked = false;
    bool isPlayStarted = false;

    engine::Event<> stuck;
    engine::Event<> unstuck;

    engine::Ref<IPlayer> player;
    engine::Ref<IPlayController> playController;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
