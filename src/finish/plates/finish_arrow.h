#pragma once
// The arrow over the rider that points to the finish during the ride: hidden before the start
// and after the finish or a crash.
#include "contracts/ride/finish_args.h"
#include "contracts/ride/player_die_args.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IPlayController;
class IPlayer;
class ISceneManager;

class FinishArrow : public engine::Behaviour {
public:
    // Scene data: the arrow's model, and the point it aims at (set from the loaded finish).
    engine::Ref<engine::GameObject> arrowModel;
    engine::Ref<engine::Transform> finishZone;
    // The arrow's marker on the screen, shown and hidden with the arrow (optional).
    engine::Ref<engine::GameObject> screenMarker;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetShown(bool shown);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);
    void Player_Die(void* sender, const PlayerDieArgs& e);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    engine::Ref<IPlayController> playController;
    engine::Ref<IPlayer> player;
    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
