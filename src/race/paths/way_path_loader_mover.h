#pragma once
// The path mover: after every track load it scatters rivals at random on the track's recorded
// paths (or, after a revive, puts back the rivals it saved), moves every rival along its path
// each physics step once the ride has started, and settles what a rival's contacts mean: the
// player's touch knocks the rival off and earns PlayerDestroyEnemy, a wreck thrown by that
// knock-off knocks off what it hits (while the domino option is on), and a tree or danger object
// knocks off whoever runs into it.
//
// It lives in the track scene with BicyclesContainer: it destroys no rival, the rivals go with
// the scene. The container must be active, so that a rival wakes (and draws its name and outfit)
// while it is created, between the placement draws. The rivals' saved progress is class-wide
// and survives the reload of a revive; it affects exactly the one load that follows Save().
#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/ride/contact_with_player_args.h"
#include "contracts/ride/player_die_args.h"
#include "contracts/shell/level_args.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/subscriptions.h"
#include "race/paths/enemy_active.h"

#include <string>
#include <vector>

namespace fw {

namespace engine {
class Transform;
}  // namespace engine

class IDieEnemyPool;
class IDieVehiclePool;
class INewEnemy;
class IPlayController;
class IPlayer;
class ISceneManager;

class WayPathLoaderMover : public engine::Behaviour, public IWayPathLoaderMover {
public:
    // The chance factor of a load is the track's ratio times this (the rivals' A/B share).
    static constexpr float kSpawnABRatio = 0.15f;
    // Points below this index are never used, whatever the track skips.
    static constexpr int kFirstUsablePoint = 2;

    // Scene data: the names of the rival templates, and the object the rivals are created under.
    std::vector<std::string> PrefabsBicycle;
    engine::Ref<engine::Transform> BicyclesContainer;
    bool IsDominoEnanled = true;

    // Taken from the track at every load.
    PlayerPathList PathListWithRotation;
    float FinishDistance = 300.0f;  // m
    float SpawnRatio = 0.5f;
    float SpawnABRatio = 1.0f;

    // Global point indexes of the last points the riding rivals reached, saved for a revive.
    static inline std::vector<int> EnemySavedIndexes;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Places the rivals of the loaded track.
    void MyAwake();
    // A template name drawn uniformly from PrefabsBicycle.
    std::string GetRandomEnemyPrefab();
    // Knocks the rival of the record off: the live rival disappears and a wreck and a body from
    // the pools fly on in its place, thrown along the player's heading.
    void KillEnemy(void* sender, const ContactWithPlayerArgs& e, bool killedByPlayer);

    const std::vector<EnemyActive>& Enemies() const override { return enemiesWithActive; }
    const PlayerPathList& PathList() const override { return PathListWithRotation; }
    engine::Event<>& PlayerDestroyEnemy() override { return playerDestroyEnemy; }
    void Save() override;

    bool IsMoving() const { return isMoving; }

private:
    void Place(const std::shared_ptr<const PlayerPathWithRotation>& path, int i, int globalShift);
    void Subscribe(INewEnemy& enemy);

    void PlayController_StartPlaying(void* sender, const LevelArgs& e);
    void Player_Die(void* sender, const PlayerDieArgs& e);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void SceneManager_SceneUnloadBegin(void* sender, const SceneLoadArgs& e);
    void SceneManager_SceneUnloadComplete(void* sender, const SceneLoadArgs& e);
    void Enemy_ContactWithPlayer(void* sender, const ContactWithPlayerArgs& e);
    void Enemy_ContactWithDied(void* sender, const ContactWithPlayerArgs& e);
    void Enemy_ContactWithDanger(void* sender, const ContactWithPlayerArgs& e);

    std::vector<EnemyActive> enemiesWithActive;
    bool isMoving = false;
    engine::Ref<engine::Transform> finishTransform;
    engine::Ref<engine::Transform> cameraMainTransform;

    engine::Ref<IPlayer> player;
    engine::Ref<IDieVehiclePool> dieVehiclePool;
    engine::Ref<IDieEnemyPool> dieEnemyPool;
    engine::Ref<IPlayController> playController;
    engine::Ref<ISceneManager> sceneManager;
    // The services' events, while enabled; and the placed rivals' contacts, until the track
    // unloads.
    engine::Subscriptions subscriptions;
    engine::Subscriptions enemySubscriptions;

    engine::Event<> playerDestroyEnemy;
};

}  // namespace fw
