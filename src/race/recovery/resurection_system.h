#pragma once
#include "contracts/race/resurection_state.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/level_fail_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class ILevelController;
class IPlayController;

// Remembers where the player crashed so that a revive bought afterwards puts the ride sphere
// back on that spot. The state is class-wide (ResurectionState): it outlives the track reload of
// the revive.
class ResurectionSystem : public engine::Behaviour, public ResurectionState {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LevelController_LevelFail(void* sender, const LevelFailArgs& e);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);

    engine::Ref<ILevelController> levelController;
    engine::Ref<IPlayController> playController;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
