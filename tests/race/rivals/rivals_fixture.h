#pragma once
// A small track for the rivals: a player stand-in, a finish zone, a camera, the track's path
// settings, the path mover with its container, both wreck pools and the name records, all
// woken together as a loaded track scene would be, plus rival templates registered by name. The
// scene events and the start of the ride come from stand-ins the test raises.
#include "testkit/engine_fixture.h"

#include "contracts/race/player_path_with_rotation.h"
#include "contracts/race/vehicle_type.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/mathf.h"
#include "platform/random.h"

#include <deque>
#include <string>
#include <vector>

namespace fw {

class DieEnemyPool;
class DieVehiclePool;
class EnemyActive;
class EnemyTitlesDictionary;
class LevelPaths;
class NewEnemy;
class RagdollController;
class WayPathLoaderMover;

namespace physics {
class Rigidbody;
}  // namespace physics

namespace testing {

// Raises the scene events when the test says so; a restart only records what the path mover had
// saved at that moment.
class FakeSceneManager : public engine::Behaviour, public ISceneManager {
public:
    int restarts = 0;
    std::vector<int> savedAtRestart;

    int CurrentSceneBuildIndex() const override { return 1; }
    engine::Event<SceneLoadArgs>& SceneLoadBegin() override { return loadBegin; }
    engine::Event<SceneLoadArgs>& SceneUnloadBegin() override { return unloadBegin; }
    engine::Event<SceneLoadArgs>& SceneLoadComplete() override { return loadComplete; }
    engine::Event<SceneLoadArgs>& SceneUnloadComplete() override { return unloadComplete; }
    void LoadLevel(int) override {}
    void RestartCurrentLevel() override;
    void LoadNextLevel() override {}

    engine::Event<SceneLoadArgs> loadBegin, unloadBegin, loadComplete, unloadComplete;
};

class FakePlayController : public engine::Behaviour, public IPlayController {
public:
    engine::Event<LevelArgs>& StartPlaying() override { return startPlaying; }
    bool TryPlay() override {
        Play();
        return true;
    }
    void Play() override { startPlaying.Invoke(this, LevelArgs(1, 1, false, "Track_01")); }

    engine::Event<LevelArgs> startPlaying;
};

// The player: its root object is this object (moved by the test), its heading and speed are
// the test's.
class FakePlayer : public engine::Behaviour, public IPlayer {
public:
    engine::Vector3 forward{0, 0, 1};
    engine::Vector3 velocity{0, 0, 20};

    engine::GameObject* RootObject() override { return gameObject(); }
    engine::Event<PlayerDieArgs>& Die() override { return die; }
    engine::Event<FinishArgs>& Finish() override { return finish; }
    engine::Event<PlayerInvulArgs>& InvulStatusChange() override { return invul; }
    engine::Event<>& ReachVelocityHigh() override { return none; }
    engine::Event<>& ReachVelocityLow() override { return none; }
    engine::Event<>& Shake() override { return none; }
    engine::Event<>& Stopped() override { return none; }
    engine::Event<>& RampEnter() override { return none; }
    engine::Event<>& FinishGateReached() override { return none; }
    engine::Event<VelocityChangeArgs>& ChangeVelocity() override { return speed; }
    engine::Event<PlayerCollisionArgs>& ContactWithFinishPlate() override { return plate; }
    engine::Event<PlayerGroundArgs>& GroundStatusChange() override { return ground; }
    IBicycle* CurrentBicycle() const override { return nullptr; }
    engine::Vector3 Center() const override;
    engine::Vector3 FrontWheelPosition() const override;
    engine::Vector3 Forward() const override { return forward; }
    engine::Vector3 Velocity() const override { return velocity; }
    engine::Vector3 VelocityLastFrame() const override { return velocity; }
    bool IsGrounded() const override { return true; }
    bool IsInvul() const override { return false; }
    engine::Transform* Character() const override { return nullptr; }
    engine::Transform* CharacterDeformationRoot() const override { return nullptr; }

    engine::Event<PlayerDieArgs> die;
    engine::Event<FinishArgs> finish;
    engine::Event<PlayerInvulArgs> invul;
    engine::Event<> none;
    engine::Event<VelocityChangeArgs> speed;
    engine::Event<PlayerCollisionArgs> plate;
    engine::Event<PlayerGroundArgs> ground;
};

// Straight path along +z at x = 0: point i at z = z0 + spacing * i, heading turned by yawStep
// degrees more at every point.
std::shared_ptr<const PlayerPathWithRotation> StraightPath(int length, float z0 = 0.0f,
                                                           float spacing = 5.0f,
                                                           float yawStep = 0.0f, float x = 0.0f);

// What the shared generator will decide for a normal load, replayed on a copy of it: per
// candidate point the spawn draw, and for a rival the template, name and outfit draws.
struct ExpectedRival {
    int path = 0, point = 0, templateIndex = 0, title = 0, outfit = 0;
};
struct ExpectedLoad {
    std::vector<ExpectedRival> rivals;
    engine::Xorshift128::State after{};
};

class RivalsTest : public EngineTest {
public:
    // Layer of the rivals' bicycles (the tests' choice; the rig is 10, wrecks 14).
    static constexpr int kRivalLayer = 16;
    // The templates registered for every test, in PrefabsBicycle order, with their kinds.
    static const std::vector<std::string> kTemplates;
    static const std::vector<VehicleType> kTemplateTypes;
    // A template that takes its kind from the front of `queuedTypes` at each creation.
    static constexpr const char* kQueuedTemplate = "RivalQueued";

    void SetUp() override;
    void TearDown() override;

    // Builds the track with these paths (ratio 100: every candidate point gets a rival).
    void BuildTrack(PlayerPathList paths, int skip = 5, float spawnRatioAndroid = 100.0f,
                    int gorodWrecks = 2, int bmxWrecks = 2, int bodies = 3,
                    std::vector<std::string> nicknames = {"Alexa", "Boris", "Chen", "Dasha"});

    void Load();
    // The track's unload: the mover lets its rivals go, then the rivals are destroyed with it.
    void Unload();
    void StartPlaying() { playController->Play(); }
    // Runs frames until `n` more physics steps have run.
    void Steps(int n);

    ExpectedLoad Replay(engine::Xorshift128::State from) const;

    const std::vector<EnemyActive>& Enemies() const;
    NewEnemy* Rider(const EnemyActive& e) const;
    // The template a rival was created from (the name of its copy's root).
    std::string TemplateOf(const EnemyActive& e) const;
    // The point index a rival was placed on.
    int PointOf(const EnemyActive& e) const;
    int PathIndexOf(const EnemyActive& e) const;

    // Kinds handed to kQueuedTemplate's copies, front first.
    static inline std::deque<VehicleType> queuedTypes;

    FakeSceneManager* sceneManager = nullptr;
    FakePlayController* playController = nullptr;
    FakePlayer* player = nullptr;
    engine::GameObject* finish = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* container = nullptr;
    LevelPaths* levelPaths = nullptr;
    WayPathLoaderMover* mover = nullptr;
    DieVehiclePool* vehiclePool = nullptr;
    DieEnemyPool* bodyPool = nullptr;
    EnemyTitlesDictionary* titles = nullptr;
    std::vector<physics::Rigidbody*> gorodWrecks, bmxWrecks;
    std::vector<RagdollController*> bodies;
    int destroyEvents = 0;
};

}  // namespace testing
}  // namespace fw
