#pragma once
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "shell/level/level_args.h"
#include "shell/level/level_fail_args.h"

namespace fw {

class ILevelController;
class IPlayController;

// Remembers where the player crashed so that a revive bought afterwards puts the ride sphere
// back on that spot. The state is class-wide: it outlives the track reload of the revive.
class ResurectionSystem : public engine::Behaviour {
public:
    // Set by the level controller's revive before the track is reloaded; cleared by the ride
    // sphere once it has placed the player.
    static inline bool IsResurrectionRequired = false;
    // The front-wheel position of the last crash; zero when nothing is stored.
    static inline engine::Vector3 PlayerPosition{0.0f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LevelController_LevelFail(void* sender, const LevelFailArgs& e);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);

    engine::Ref<ILevelController> levelController;
    engine::Ref<IPlayController> playController;
};

}  // namespace fw
