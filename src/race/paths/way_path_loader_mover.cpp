/*
 * Places rivals on the loaded track's paths, steps them and turns their contacts into knock-offs.
 * A finished scene load runs MyAwake, which fills enemiesWithActive through Place and then
 * subscribes to the new rivals. StartPlaying lets FixedUpdate step them, and the player's death
 * stops it. KillEnemy clears the IsActive flag that both FixedUpdate and Save read, so a
 * knocked-off rival neither moves on nor is saved. For a revive, Save must run before the unload
 * begins, since that step empties the list it reads.
 */
#include "race/paths/way_path_loader_mover.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/race/i_die_enemy_pool.h"
#include "contracts/race/i_die_vehicle_pool.h"
#include "contracts/race/i_level_path_provider.h"
#include "contracts/race/i_new_enemy.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/transform.h"
#include "race/paths/player_path_file.h"
#include "race/rivals/die_vehicle_pool.h"

#include <algorithm>

namespace fw {

using engine::GameObject;
using engine::Log;
using engine::Vector3;
namespace Vec3 = engine::Vec3;

namespace {

// Wrecks and bodies fly on faster than the player who knocked them off.
constexpr float kThrowFactor = 1.3f;

}  // namespace

// OnEnable subscribes to the death of the player found here. A missing object is logged and
// tolerated, as KillEnemy checks each reference before using it.
void WayPathLoaderMover::Awake() {
    player = engine::FindObjectOfType<IPlayer>();
    dieVehiclePool = engine::FindObjectOfType<IDieVehiclePool>();
    dieEnemyPool = engine::FindObjectOfType<IDieEnemyPool>();
    if (!player) Log::Error("[WayPathLoaderMover] no player in the loaded scenes");
    if (!dieVehiclePool)
        Log::Error("[WayPathLoaderMover] no bicycle wreck pool in the loaded scenes");
    if (!dieEnemyPool) Log::Error("[WayPathLoaderMover] no rival body pool in the loaded scenes");
}

void WayPathLoaderMover::OnEnable() {
    playController = engine::FindObjectOfType<IPlayController>();
    if (auto* pc = playController.Get())
        subscriptions.Add(pc->StartPlaying(), this,
                          &WayPathLoaderMover::PlayController_StartPlaying);
    if (auto* p = player.Get()) subscriptions.Add(p->Die(), this, &WayPathLoaderMover::Player_Die);
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get()) {
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &WayPathLoaderMover::SceneManager_SceneLoadComplete);
        subscriptions.Add(sm->SceneUnloadBegin(), this,
                          &WayPathLoaderMover::SceneManager_SceneUnloadBegin);
        subscriptions.Add(sm->SceneUnloadComplete(), this,
                          &WayPathLoaderMover::SceneManager_SceneUnloadComplete);
    }
    // OnDisable also drops the contacts of rivals already placed, so enabling the mover again has
    // to take them up here.
    for (EnemyActive& e : enemiesWithActive)
        if (auto* enemy = e.Enemy.Get()) Subscribe(*enemy);
}

void WayPathLoaderMover::OnDisable() {
    subscriptions.Clear();
    enemySubscriptions.Clear();
}

void WayPathLoaderMover::FixedUpdate() {
    if (!isMoving) return;
    for (EnemyActive& e : enemiesWithActive)
        if (e.IsActive) e.Move();
}

void WayPathLoaderMover::MyAwake() {
    const ILevelPathProvider* levelPaths = engine::FindObjectOfType<ILevelPathProvider>();
    if (!levelPaths) {
        Log::Error("[WayPathLoaderMover] no LevelPaths in the loaded track; no rivals are placed");
        EnemySavedIndexes.clear();
        return;
    }
    PathListWithRotation = levelPaths->PathList();
    SpawnRatio = levelPaths->SpawnRatio();
    // The game is an Android game: the Android ratio is the one in force.
    SpawnRatio = levelPaths->SpawnRatioAndroid();
    FinishDistance = levelPaths->FinishDistance();
    SpawnABRatio = kSpawnABRatio;
    GameObject* finish = GameObject::FindWithTag(TrackTags::kFinishZone);
    finishTransform = finish ? finish->transform() : nullptr;
    if (!finish)
        Log::Error(
            "[WayPathLoaderMover] no object tagged \"{}\" in the loaded track; rivals are "
            "placed up to the finish",
            TrackTags::kFinishZone);
    GameObject* camera = GameObject::FindWithTag(TrackTags::kMainCamera);
    cameraMainTransform = camera ? camera->transform() : nullptr;
    if (PrefabsBicycle.empty()) {
        Log::Error("[WayPathLoaderMover] no rival templates; no rivals are placed");
        EnemySavedIndexes.clear();
        return;
    }

    // Saved indexes switch the loop from random draws to putting rivals back on the saved points.
    // A Save that found nobody to keep leaves the list empty and so leads to a fresh scatter as
    // well.
    const bool afterRevive = !EnemySavedIndexes.empty();
    // Only records added from here on are subscribed below; subscribing an older one again would
    // handle each of its contacts twice.
    const std::size_t firstPlaced = enemiesWithActive.size();
    int running = 0;
    int pathNumber = 0;
    for (const auto& path : PathListWithRotation) {
        ++pathNumber;
        const int skip = levelPaths->SkipFirstAmount();
        // Adding this shift to a point index numbers the points across all paths, skipped ones
        // left out. With a skip of 3 and paths of 10 and 8 points, the first shift is -3 and gives
        // 0 to 6; running is then 7, the second shift is 4, and point 3 there becomes 7.
        const int globalShift = running - skip;
        const int length = path ? static_cast<int>(path->Positions.size()) : 0;
        // A broken path still takes its draws and its indexes, so the other paths fare as they
        // would with it mended; only nobody rides it.
        const auto problem = path ? PlayerPathFile::Problem(*path) : std::optional<std::string>();
        if (problem)
            Log::Error(
                "[WayPathLoaderMover] path {} of the track ('{}') is unusable: {}; no "
                "rival rides it",
                pathNumber, path->LevelName, *problem);
        for (int i = skip; i < length; ++i) {
            const int n = i - skip;
            if (!afterRevive) {
                if (i < kFirstUsablePoint) continue;
                const float r = engine::Random::value();
                // A track ratio of 0.5 gives a threshold of 0.5 * 0.15 = 0.075, about 75 rivals
                // per 1000 points before the finish test. The negated form also turns a NaN ratio
                // into no rivals.
                if (!(r < SpawnRatio * SpawnABRatio)) continue;
                // The distance is a straight line, not the way along the path, so points beyond
                // the finish are refused too while they lie within FinishDistance. A point at
                // exactly that distance is refused.
                if (const auto* f = finishTransform.Get())
                    if (!(Vec3::Distance(path->Positions[i], f->position()) > FinishDistance))
                        continue;
            } else {
                if (i < kFirstUsablePoint) continue;
                // running + n equals i + globalShift, the form in which Save writes its numbers.
                // Only presence counts, so two rivals saved with the same number come back as one.
                if (std::find(EnemySavedIndexes.begin(), EnemySavedIndexes.end(), running + n) ==
                    EnemySavedIndexes.end())
                    continue;
            }
            if (!problem) Place(path, i, globalShift);
        }
        // A path shorter than the skip must not pull the count back: 2 points with a skip of 3 add
        // 0, not -1.
        running += std::max(0, length - skip);
    }
    for (std::size_t j = firstPlaced; j < enemiesWithActive.size(); ++j)
        if (auto* enemy = enemiesWithActive[j].Enemy.Get()) Subscribe(*enemy);
    EnemySavedIndexes.clear();
}

// Creates one rival at point i with its record. The record aims at the next point, or holds -1
// when there is none: of 10 points, i = 8 aims at 9 and i = 9 gets -1. The path must have passed
// PlayerPathFile::Problem, because Rotations is read with the index of Positions.
void WayPathLoaderMover::Place(const std::shared_ptr<const PlayerPathWithRotation>& path, int i,
                               int globalShift) {
    const std::string name = GetRandomEnemyPrefab();
    // The record keeps this point itself, while the copy's root is created kRiderDrop below it.
    const Vector3 point = path->Positions[i];
    // The copy wakes inside Instantiate: its rider draws its name and outfit right here.
    GameObject* copy =
        engine::Prefabs::Instantiate(name, point + Vector3(0.0f, -EnemyActive::kRiderDrop, 0.0f),
                                     path->Rotations[i], BicyclesContainer.Get());
    if (!copy) return;
    INewEnemy* rider = copy->GetComponentInChildren<INewEnemy>(true);
    if (!rider) {
        Log::Error("[WayPathLoaderMover] the rival template '{}' holds no rival rider", name);
        return;
    }
    const int length = static_cast<int>(path->Positions.size());
    enemiesWithActive.emplace_back(cameraMainTransform.Get(), player.Get(), rider, true, path,
                                   i < length - 1 ? i + 1 : -1, globalShift, point);
}

std::string WayPathLoaderMover::GetRandomEnemyPrefab() {
    if (PrefabsBicycle.empty()) return {};
    // An index equal to size() would be out of bounds, so this relies on Range leaving out its
    // upper end.
    return PrefabsBicycle[engine::Random::Range(0, static_cast<int>(PrefabsBicycle.size()))];
}

void WayPathLoaderMover::KillEnemy(void*, const ContactWithPlayerArgs& e, bool killedByPlayer) {
    INewEnemy* rider = e.Enemy();
    if (!rider) return;
    // The rival is switched off rather than destroyed, because its transforms still supply the
    // poses of the wreck and the body below.
    if (GameObject* live = rider->RootObject()) live->SetActive(false);
    for (EnemyActive& active : enemiesWithActive) {
        if (active.Enemy.Get() == rider) {
            active.IsActive = false;
            break;
        }
    }

    // The tag is written in both cases, so a pooled item does not keep the one from an earlier
    // knock-off.
    const std::string tag = killedByPlayer ? TrackTags::kKilledByPlayer : TrackTags::kUntagged;
    const IPlayer* p = player.Get();
    const Vector3 playerVelocity = p ? p->Velocity() : Vector3(0.0f);
    const Vector3 playerForward = p ? p->Forward() : Vector3(0.0f);

    auto* vehiclePool = dieVehiclePool.Get();
    if (physics::Rigidbody* vehicle = vehiclePool ? vehiclePool->GetVehicle(*rider) : nullptr) {
        DieVehiclePool::SetTagRecursively(*vehicle->gameObject(), tag);
        if (const engine::Transform* bike = rider->VehicleTransform()) {
            vehicle->SetPosition(bike->position());
            vehicle->SetRotation(bike->rotation());
        }
        // The wreck takes the player's speed along the player's heading: at 10 m/s it leaves at 13
        // m/s. Without a player both vectors are zero and it starts at rest.
        vehicle->SetVelocity(playerForward * Vec3::Magnitude(playerVelocity) * kThrowFactor);
    }

    auto* bodyPool = dieEnemyPool.Get();
    if (IRagdollController* ragdoll = bodyPool ? bodyPool->GetRagdoll(*rider) : nullptr) {
        DieVehiclePool::SetTagRecursively(*ragdoll->RootObject(), tag);
        const engine::Transform* body = rider->BodyTransform();
        if (engine::Transform* root = ragdoll->Body(); root && body)
            root->SetPositionAndRotation(body->position(), body->rotation());
        // The body follows the player's actual velocity, so it parts from the wreck when the
        // player is sliding sideways.
        ragdoll->AddForce(playerVelocity * kThrowFactor, physics::ForceMode::VelocityChange);
    }
}

// Saves the point before the target: target 6 with shift 4 gives 6 + 4 - 1 = 9, which the next
// load finds again at i = 5. This holds only while that load brings the same paths and the same
// skip. A rival with no point left to aim at (-1) is left out.
void WayPathLoaderMover::Save() {
    EnemySavedIndexes.clear();
    for (const EnemyActive& e : enemiesWithActive)
        if (e.IsActive && e.CurrentTargetIndex != -1 && e.CurrentTargetIndex > 0)
            EnemySavedIndexes.push_back(e.CurrentTargetIndex + e.GlobalShift - 1);
}

void WayPathLoaderMover::Subscribe(INewEnemy& enemy) {
    enemySubscriptions.Add(enemy.ContactWithPlayer(), this,
                           &WayPathLoaderMover::Enemy_ContactWithPlayer);
    enemySubscriptions.Add(enemy.ContactWithDied(), this,
                           &WayPathLoaderMover::Enemy_ContactWithDied);
    enemySubscriptions.Add(enemy.ContactWithDanger(), this,
                           &WayPathLoaderMover::Enemy_ContactWithDanger);
}

void WayPathLoaderMover::PlayController_StartPlaying(void*, const LevelArgs&) {
    isMoving = true;
}

void WayPathLoaderMover::Player_Die(void*, const PlayerDieArgs&) {
    // Only the stepping stops; the records keep their targets, so Save still works after the
    // death.
    isMoving = false;
}

void WayPathLoaderMover::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    MyAwake();
}

void WayPathLoaderMover::SceneManager_SceneUnloadBegin(void*, const SceneLoadArgs&) {
    isMoving = false;
    // The service subscriptions stay, because the load event of the next track must still arrive.
    // The records have to go as well, or the next load would add its rivals to those of the old
    // scene.
    enemySubscriptions.Clear();
    enemiesWithActive.clear();
}

void WayPathLoaderMover::SceneManager_SceneUnloadComplete(void*, const SceneLoadArgs&) {}

void WayPathLoaderMover::Enemy_ContactWithPlayer(void* sender, const ContactWithPlayerArgs& e) {
    KillEnemy(sender, e, true);
    // Raised after KillEnemy, so a listener that reads Enemies() finds the rival already inactive.
    playerDestroyEnemy.Invoke(this);
}

void WayPathLoaderMover::Enemy_ContactWithDied(void* sender, const ContactWithPlayerArgs& e) {
    if (IsDominoEnanled) KillEnemy(sender, e, false);
}

void WayPathLoaderMover::Enemy_ContactWithDanger(void* sender, const ContactWithPlayerArgs& e) {
    KillEnemy(sender, e, false);
}

}  // namespace fw
