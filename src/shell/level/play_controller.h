/*
 * Offers two ways to start a ride, one that the bicycle catalogue can refuse and one that it
 * cannot.
 */
#pragma once
#include "contracts/shell/i_play_controller.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

class IBicyclesDictionary;
class ILevelController;

// Raises StartPlaying for the level the level controller holds.
class PlayController : public engine::Behaviour, public IPlayController {
public:
    void Awake() override;

    engine::Event<LevelArgs>& StartPlaying() override { return startPlaying; }
    // False means that StartPlaying was not raised.
    bool TryPlay() override;
    void Play() override;

private:
    LevelArgs CurrentArgs() const;

    engine::Event<LevelArgs> startPlaying;
    engine::Ref<ILevelController> levelController;
    // Looked up in TryPlay until found; Play does not consult it.
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
};

}  // namespace fw
