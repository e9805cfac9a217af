#pragma once
// Stand-ins for the ride's neighbours: a scene manager, a ride sphere and a player system whose
// values the test sets and whose events the test raises.
#include "content/rig/rig_prefabs.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "race/recovery/i_player_system.h"
#include "ride/bicycle/bicycle.h"
#include "ride/player/player.h"
#include "ride/sphere/i_track_sphere.h"
#include "shell/scenes/i_scene_manager.h"

#include <string>
#include <vector>

namespace fw::testing {

class FakeSceneManager : public engine::Behaviour, public ISceneManager {
public:
    int CurrentSceneBuildIndex() const override { return 1; }
    engine::Event<SceneLoadArgs>& SceneLoadBegin() override { return loadBegin; }
    engine::Event<SceneLoadArgs>& SceneUnloadBegin() override { return unloadBegin; }
    engine::Event<SceneLoadArgs>& SceneLoadComplete() override { return loadComplete; }
    engine::Event<SceneLoadArgs>& SceneUnloadComplete() override { return unloadComplete; }
    void LoadLevel(int) override {}
    void RestartCurrentLevel() override {}
    void LoadNextLevel() override {}
    void RaiseLoadComplete() { loadComplete.Invoke(this, SceneLoadArgs(1, false)); }
    void RaiseUnloadBegin() { unloadBegin.Invoke(this, SceneLoadArgs(1, false)); }

private:
    engine::Event<SceneLoadArgs> loadBegin, unloadBegin, loadComplete, unloadComplete;
};

class FakeTrackSphere : public engine::Behaviour, public ITrackSphere {
public:
    engine::Vector3 position{0.0f}, forward{0, 0, 1}, velocity{0.0f}, velocityLastFrame{0.0f};
    int deactivations = 0, stops = 0;

    engine::Vector3 Position() const override { return position; }
    engine::Vector3 Forward() const override { return forward; }
    engine::Vector3 Velocity() const override { return velocity; }
    void SetVelocity(engine::Vector3 v) override { velocity = v; }
    engine::Vector3 VelocityLastFrame() const override { return velocityLastFrame; }
    float SpeedBoost() const override { return 1.0f; }
    bool IsGrounded() const override { return true; }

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
    int starts = 0, stops = 0;

    void Restore() override { restoreComplete.Invoke(this); }
    void StartPhysics() override { ++starts; }
    void StopPhysics() override { ++stops; }
    engine::Event<>& RestoreComplete() override { return restoreComplete; }

private:
    engine::Event<> restoreComplete;
};

// A player's rig as the track holds it, with stand-ins for the ride sphere and the player
// system: "PlayerRig" (FakePlayerSystem) with "Sphere" and "Player", one player bicycle rig per
// type below the rider.
struct RiderWithRigs {
    engine::GameObject* root = nullptr;
    FakePlayerSystem* system = nullptr;
    FakeTrackSphere* sphere = nullptr;
    Player* player = nullptr;
    std::vector<Bicycle*> rigs;  // in the order of the types
};

// Only the first rig is shown unless allShown; everything wakes together, as in a loaded track.
inline RiderWithRigs BuildRiderWithRigs(const std::vector<content::CycleId>& types,
                                        bool allShown = false) {
    RiderWithRigs out;
    out.root = engine::GameObject::Create("PlayerRig");
    out.root->SetActive(false);
    out.system = out.root->AddComponent<FakePlayerSystem>();
    out.sphere = engine::GameObject::Create("Sphere", out.root->transform())
                     ->AddComponent<FakeTrackSphere>();
    engine::GameObject* rider = engine::GameObject::Create("Player", out.root->transform());
    out.player = rider->AddComponent<Player>();
    for (std::size_t i = 0; i < types.size(); ++i) {
        engine::GameObject* go = engine::GameObject::Create(
            std::string(content::CycleIdName(types[i])), rider->transform());
        content::BuildBicycleRig(*go, types[i]);
        go->SetActive(allShown || i == 0);
        out.rigs.push_back(go->GetComponent<Bicycle>());
    }
    out.root->SetActive(true);
    return out;
}

}  // namespace fw::testing
