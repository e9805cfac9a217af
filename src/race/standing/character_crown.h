#pragma once
// A crown holder on a rider: hidden from the start. It listens to the standing and to the rider's
// finish; the rider itself shows its bicycle's crown while leading.
#include "contracts/race/i_leader_controller.h"
#include "contracts/ride/finish_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IPlayer;

class CharacterCrown : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::GameObject> leaderCrown;

    void OnEnable() override;
    void OnDisable() override;

    bool IsFinished() const { return isFinished; }

private:
    void LeaderController_ChangeLeaderPosition(void* sender, const LeaderPositionArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);

    bool isFinished = false;
    engine::Ref<ILeaderController> leaderController;
    engine::Ref<IPlayer> player;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
