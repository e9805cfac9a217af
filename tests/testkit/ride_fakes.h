#pragma once
// Stand-ins for the ride's neighbours: a scene manager, a level and a play controller, a ride
// sphere, a rider, a bicycle and a player system whose values the test sets, whose events the
// test raises and which count the calls made on them.
#include "contracts/race/i_player_system.h"
#include "contracts/ride/i_bicycle.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/transform.h"

#include <functional>
#include <string>
#include <vector>

namespace fw::testing {

// Raises its four events when the test says so, for track 1 unless the test names other args;
// the loads asked of it are only counted.
class FakeSceneManager : public engine::Behaviour, public ISceneManager {
public:
    int buildIndex = 1;
    std::vector<int> loadedLevels;  // every LoadLevel, in order
    int restarts = 0, nextLevels = 0;

    int CurrentSceneBuildIndex() const override { return buildIndex; }
    engine::Event<SceneLoadArgs>& SceneLoadBegin() override { return loadBegin; }
    engine::Event<SceneLoadArgs>& SceneUnloadBegin() override { return unloadBegin; }
    engine::Event<SceneLoadArgs>& SceneLoadComplete() override { return loadComplete; }
    engine::Event<SceneLoadArgs>& SceneUnloadComplete() override { return unloadComplete; }
    void LoadLevel(int level) override { loadedLevels.push_back(level); }
    void RestartCurrentLevel() override { ++restarts; }
    void LoadNextLevel() override { ++nextLevels; }

    void RaiseLoadBegin(const SceneLoadArgs& e = SceneLoadArgs(1, false)) {
        loadBegin.Invoke(this, e);
    }
    void RaiseUnloadBegin(const SceneLoadArgs& e = SceneLoadArgs(1, false)) {
        unloadBegin.Invoke(this, e);
    }
    void RaiseLoadComplete(const SceneLoadArgs& e = SceneLoadArgs(1, false)) {
        loadComplete.Invoke(this, e);
    }
    void RaiseUnloadComplete(const SceneLoadArgs& e = SceneLoadArgs(1, false)) {
        unloadComplete.Invoke(this, e);
    }

private:
    engine::Event<SceneLoadArgs> loadBegin, unloadBegin, loadComplete, unloadComplete;
};

// A level controller for level `levelId`: its events are the test's to raise, its actions are
// only counted.
class FakeLevelController : public engine::Behaviour, public ILevelController {
public:
    int levelId = 1;
    std::string levelName = "Track_01";
    bool isBonusTrack = false;
    int restarts = 0, revives = 0, completions = 0;

    engine::Event<LevelFailArgs>& LevelFail() override { return fail; }
    engine::Event<LevelArgs>& LevelStart() override { return start; }
    engine::Event<LevelArgs>& LevelComplete() override { return complete; }
    engine::Event<LevelArgs>& LevelRestart() override { return restart; }
    engine::Event<LevelArgs>& LevelContinue() override { return proceed; }
    engine::Event<LevelFailArgs>& LevelStuckRestart() override { return stuckRestart; }
    engine::Event<>& Ready() override { return ready; }
    bool IsBonusTrack() const override { return isBonusTrack; }
    int CurrentLevelId() const override { return levelId; }
    int BonusTrackId() const override { return 1; }
    bool IsFirstTry() const override { return true; }
    bool IsFirstGameSessionTry() const override { return true; }
    void Restart() override { ++restarts; }
    void Revive() override { ++revives; }
    std::string GetCurrentLevelNameInAmplitudeFormat() const override {
        return std::to_string(levelId) + "_" + levelName;
    }
    void SetLevelComplete() override { ++completions; }
    void OnReady(std::function<void()>) override {}
    void SetPlayer(IPlayer*) override {}

    void RaiseFail(const LevelFailArgs& e) { fail.Invoke(this, e); }
    // A crash at `position`, 12 s into the ride at 11 m/s.
    void RaiseFail(engine::Vector3 position) {
        RaiseFail(LevelFailArgs(levelId, levelName, 12.0f, position, 11.0f));
    }
    void RaiseComplete(const LevelArgs& e) { complete.Invoke(this, e); }

    engine::Event<LevelFailArgs> fail, stuckRestart;
    engine::Event<LevelArgs> start, complete, restart, proceed;
    engine::Event<> ready;
};

// Starts the ride with `args` on Play(), and on TryPlay() unless `refuse` is set.
class FakePlayController : public engine::Behaviour, public IPlayController {
public:
    LevelArgs args{1, 1, false, "Track_01"};
    bool refuse = false;
    int tries = 0, plays = 0;

    engine::Event<LevelArgs>& StartPlaying() override { return startPlaying; }
    bool TryPlay() override {
        ++tries;
        if (refuse) return false;
        Play();
        return true;
    }
    void Play() override {
        ++plays;
        RaiseStartPlaying(args);
    }
    void RaiseStartPlaying(const LevelArgs& e) { startPlaying.Invoke(this, e); }

private:
    engine::Event<LevelArgs> startPlaying;
};

// Position() is `position`, or where the object itself stands once positionFromTransform is set
// (for tests that move the object).
class FakeTrackSphere : public engine::Behaviour, public ITrackSphere {
public:
    engine::Vector3 position{0.0f}, forward{0, 0, 1}, velocity{0.0f}, velocityLastFrame{0.0f};
    bool positionFromTransform = false;
    bool grounded = true;
    int activations = 0, deactivations = 0, stops = 0;

    engine::Vector3 Position() const override {
        return positionFromTransform ? transform()->position() : position;
    }
    engine::Vector3 Forward() const override { return forward; }
    engine::Vector3 Velocity() const override { return velocity; }
    void SetVelocity(engine::Vector3 v) override { velocity = v; }
    engine::Vector3 VelocityLastFrame() const override { return velocityLastFrame; }
    float SpeedBoost() const override { return 1.0f; }
    bool IsGrounded() const override { return grounded; }

    engine::Event<PlayerCollisionArgs>& ContactWithFinishPlate() override { return plate; }
    engine::Event<>& ContactWithDanger() override { return danger; }
    engine::Event<>& Stopped() override { return stopped; }
    engine::Event<>& RampEnter() override { return ramp; }
    engine::Event<>& Shake() override { return shake; }
    engine::Event<>& FinishGateReached() override { return gate; }
    engine::Event<FinishArgs>& Finish() override { return finish; }
    engine::Event<RotationAngleArgs>& RotationAngleChange() override { return angle; }
    engine::Event<PlayerGroundArgs>& GroundStatusChange() override { return ground; }
    engine::Event<VelocityChangeArgs>& ChangeVelocity() override { return speed; }
    engine::Event<PlayerSphereStatusArgs>& ChangeActiveStatus() override { return status; }
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    void Stop() override { ++stops; }

    void RaiseActive(bool active) { status.Invoke(this, PlayerSphereStatusArgs(active)); }
    void RaiseSteering(float angleFraction) {
        angle.Invoke(this, RotationAngleArgs(angleFraction));
    }

    engine::Event<PlayerCollisionArgs> plate;
    engine::Event<> danger, stopped, ramp, shake, gate;
    engine::Event<FinishArgs> finish;
    engine::Event<RotationAngleArgs> angle;
    engine::Event<PlayerGroundArgs> ground;
    engine::Event<VelocityChangeArgs> speed;
    engine::Event<PlayerSphereStatusArgs> status;
};

// Only announces the end of a restore; the rig's own poses are left as they are.
class FakePlayerSystem : public engine::Behaviour, public IPlayerSystem {
public:
    int restores = 0, starts = 0, stops = 0;

    void Restore() override {
        ++restores;
        restoreComplete.Invoke(this);
    }
    void StartPhysics() override { ++starts; }
    void StopPhysics() override { ++stops; }
    engine::Event<>& RestoreComplete() override { return restoreComplete; }

private:
    engine::Event<> restoreComplete;
};

// A bicycle rig whose steering angle and deformation root the test sets.
class FakeBicycle : public engine::Behaviour, public IBicycle {
public:
    float steering = 0.0f;
    engine::Transform* deformationRoot = nullptr;
    engine::GameObject* crown = nullptr;

    CycleId BicycleType() const override { return CycleId::Default; }
    engine::Transform* Character() const override { return nullptr; }
    engine::GameObject* CharacterRagdollRigs() const override { return nullptr; }
    physics::Rigidbody* CharacterSpineRigidBody() const override { return nullptr; }
    engine::Transform* CharacterDeformationRoot() const override { return deformationRoot; }
    engine::GameObject* LeaderCrown() const override { return crown; }
    engine::Transform* VehicleCenter() const override { return nullptr; }
    engine::GameObject* PlayerDieBike() const override { return nullptr; }
    engine::GameObject* CharacterAlive() const override { return nullptr; }
    float SteeringRotationAngle() const override { return steering; }
    engine::GameObject* RootObject() override { return gameObject(); }
    void Deattach() override {}
    void StartFlashAnimation(float) override {}
    engine::Event<TriggerWithEnemyArgs>& ContactWithEnemy() override { return enemy; }
    engine::Event<>& ContactWithDanger() override { return danger; }

    engine::Event<TriggerWithEnemyArgs> enemy;
    engine::Event<> danger;
};

// The rider: its pose, speed and parts are the test's, its front wheel is the `front` object
// (the origin without one). Velocity() and VelocityLastFrame() are both `velocity`. It turns to a
// requested heading in the late pass at the rig's posing order, so a reader that ran before the
// posing would lag a frame behind.
class FakePlayer : public engine::Behaviour, public IPlayer {
public:
    static constexpr int kExecutionOrder = 105;

    engine::Transform* front = nullptr;
    engine::Transform* body = nullptr;
    IBicycle* bicycle = nullptr;
    engine::Vector3 center{0.0f};
    engine::Vector3 forward{0, 0, 1};
    engine::Vector3 velocity{0.0f};

    void TurnInLatePass(engine::Quaternion q) {
        pendingRotation = q;
        turnPending = true;
    }
    void LateUpdate() override {
        if (!turnPending) return;
        transform()->SetRotation(pendingRotation);
        turnPending = false;
    }

    engine::GameObject* RootObject() override { return gameObject(); }
    engine::Event<PlayerDieArgs>& Die() override { return die; }
    engine::Event<FinishArgs>& Finish() override { return finish; }
    engine::Event<PlayerInvulArgs>& InvulStatusChange() override { return invul; }
    engine::Event<>& ReachVelocityHigh() override { return high; }
    engine::Event<>& ReachVelocityLow() override { return low; }
    engine::Event<>& Shake() override { return shake; }
    engine::Event<>& Stopped() override { return stopped; }
    engine::Event<>& RampEnter() override { return ramp; }
    engine::Event<>& FinishGateReached() override { return gate; }
    engine::Event<VelocityChangeArgs>& ChangeVelocity() override { return speed; }
    engine::Event<PlayerCollisionArgs>& ContactWithFinishPlate() override { return plate; }
    engine::Event<PlayerGroundArgs>& GroundStatusChange() override { return ground; }
    IBicycle* CurrentBicycle() const override { return bicycle; }
    engine::Vector3 Center() const override { return center; }
    engine::Vector3 FrontWheelPosition() const override {
        return front ? front->position() : engine::Vector3(0.0f);
    }
    engine::Vector3 Forward() const override { return forward; }
    engine::Vector3 Velocity() const override { return velocity; }
    engine::Vector3 VelocityLastFrame() const override { return velocity; }
    bool IsGrounded() const override { return true; }
    bool IsInvul() const override { return false; }
    engine::Transform* Character() const override { return body; }
    engine::Transform* CharacterDeformationRoot() const override { return body; }

    // Dies at the given speed, or at `velocity`.
    void RaiseDie(engine::Vector3 speedAtCrash) { die.Invoke(this, PlayerDieArgs(speedAtCrash)); }
    void RaiseDie() { RaiseDie(velocity); }
    void RaiseFinish(engine::Vector3 at = engine::Vector3(0.0f)) {
        finish.Invoke(this, FinishArgs(at));
    }
    void RaiseSpeed(float value) { speed.Invoke(this, VelocityChangeArgs(value)); }

    engine::Event<PlayerDieArgs> die;
    engine::Event<FinishArgs> finish;
    engine::Event<PlayerInvulArgs> invul;
    engine::Event<> high, low, shake, stopped, ramp, gate;
    engine::Event<VelocityChangeArgs> speed;
    engine::Event<PlayerCollisionArgs> plate;
    engine::Event<PlayerGroundArgs> ground;

private:
    bool turnPending = false;
    engine::Quaternion pendingRotation = engine::Quat::identity;
};

}  // namespace fw::testing
