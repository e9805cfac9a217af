/*
 * Ties the rider to the ride sphere and to the current bicycle rig. Enabling subscribes to the
 * sphere, scene, restore, selection and leader events, whose handlers pass them on, switch rigs or
 * set the flags that gate the per-frame work. Danger contacts from the sphere and from the bicycle
 * meet in one death check. Reset begins a new life and measures the start pose, which Update then
 * uses to keep the rider on the sphere. The rider follows only while the scene is loaded, the
 * sphere is active and the ride has not stopped.
 */
#include "ride/player/player.h"

#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/race/i_player_system.h"
#include "contracts/race/resurection_state.h"
#include "contracts/ride/i_bicycle.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/transform.h"

#include <string>
#include <string_view>

namespace fw {

using engine::Vector3;

void Player::Awake() {
    playerSphere = engine::FindObjectOfType<ITrackSphere>();
    bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    EnsureBicycles();
}

// Does nothing once a rig is current, so callers may repeat it freely. The current rig is the
// preset one, else the first active one, else the first in the list; with no rigs at all it stays
// null and the next call searches again.
void Player::EnsureBicycles() {
    if (playerBicycle) return;
    // A rider made before its rigs (in a scene that is already running) finds them later.
    if (bicycles.empty())
        for (auto* rig : gameObject()->GetComponentsInChildren<IBicycle>(true))
            bicycles.emplace_back(rig);
    if (!bicycle) {
        for (auto& rig : bicycles)
            if (rig && rig->RootObject()->activeSelf()) {
                bicycle = rig;
                break;
            }
        if (!bicycle && !bicycles.empty()) bicycle = bicycles.front();
    }
    playerBicycle = bicycle;
    // During Awake the rider is not enabled yet, so the subscription is left to OnEnable; a rig
    // found later, on a restore for instance, is subscribed here.
    if (isEnabled) SubscribeBicycle(playerBicycle.Get());
}

void Player::OnEnable() {
    EnsureBicycles();
    // The crash bones stay hidden until a crash shows them.
    if (auto* rig = playerBicycle.Get())
        if (auto* bones = rig->CharacterRagdollRigs()) bones->SetActive(false);
    // Repeats the search from Awake for a sphere that did not exist at that time.
    if (!playerSphere) playerSphere = engine::FindObjectOfType<ITrackSphere>();
    if (auto* s = playerSphere.Get()) {
        subscriptions.Add(s->ContactWithDanger(), this, &Player::PlayerSphere_ContactWithDanger);
        subscriptions.Add(s->Finish(), this, &Player::PlayerSphere_Finish);
        subscriptions.Add(s->Stopped(), this, &Player::PlayerSphere_Stopped);
        subscriptions.Add(s->GroundStatusChange(), this, &Player::PlayerSphere_GroundStatusChange);
        subscriptions.Add(s->RampEnter(), this, &Player::PlayerSphere_RampEnter);
        subscriptions.Add(s->Shake(), this, &Player::PlayerSphere_Shake);
        subscriptions.Add(s->ContactWithFinishPlate(), this,
                          &Player::PlayerSphere_ContactWithFinishPlate);
        subscriptions.Add(s->ChangeVelocity(), this, &Player::PlayerSphere_ChangeVelocity);
        subscriptions.Add(s->FinishGateReached(), this, &Player::PlayerSphere_FinishGateReached);
        subscriptions.Add(s->ChangeActiveStatus(), this, &Player::PlayerSphere_ChangeActiveStatus);
    }
    playController = engine::FindObjectOfType<IPlayController>();
    if (auto* pc = playController.Get())
        subscriptions.Add(pc->StartPlaying(), this, &Player::PlayController_StartPlaying);
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get()) {
        subscriptions.Add(sm->SceneUnloadBegin(), this, &Player::SceneManager_SceneUnloadBegin);
        subscriptions.Add(sm->SceneLoadComplete(), this, &Player::SceneManager_SceneLoadComplete);
    }
    // The player system sits on the rig's root, right above the rider.
    if (!playerSystem)
        if (auto* parent = transform()->parent())
            playerSystem = parent->gameObject()->GetComponent<IPlayerSystem>();
    if (!playerSystem) playerSystem = engine::FindObjectOfType<IPlayerSystem>();
    if (auto* ps = playerSystem.Get())
        subscriptions.Add(ps->RestoreComplete(), this, &Player::PlayerSystem_RestoreComplete);
    if (!bicyclesDictionary) bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    if (auto* d = bicyclesDictionary.Get())
        subscriptions.Add(d->SelectBicycle(), this, &Player::BicyclesDictionary_SelectBicycle);
    if (auto* leader = engine::FindObjectOfType<ILeaderController>())
        subscriptions.Add(leader->ChangeLeaderPosition(), this,
                          &Player::LeaderController_ChangeLeaderPosition);
    // On a first enable, EnsureBicycles ran while this flag was still false, so the current rig is
    // subscribed explicitly below. From here on a change of rig renews the subscription itself.
    isEnabled = true;
    SubscribeBicycle(playerBicycle.Get());
    // The level controller lives longer than any track, so the rider of each new track
    // introduces itself.
    if (auto* level = engine::FindObjectOfType<ILevelController>()) level->SetPlayer(this);
}

void Player::OnDisable() {
    subscriptions.Clear();
    UnsubscribeBicycle();
    isEnabled = false;
}

// Clearing first keeps the rider on one rig at a time and stops a repeated call from delivering
// the same contact twice.
void Player::SubscribeBicycle(IBicycle* rig) {
    UnsubscribeBicycle();
    if (!rig) return;
    bicycleSubscriptions.Add(rig->ContactWithEnemy(), this, &Player::Bicycle_ContactWithEnemy);
    bicycleSubscriptions.Add(rig->ContactWithDanger(), this, &Player::Bicycle_ContactWithDanger);
}

void Player::UnsubscribeBicycle() {
    bicycleSubscriptions.Clear();
}

void Player::ChangeBicycle(CycleId bicycleType) {
    EnsureBicycles();
    IBicycle* next = nullptr;
    for (auto& rig : bicycles)
        if (rig && rig->BicycleType() == bicycleType) {
            next = rig.Get();
            break;
        }
    if (!next) {
        // A type that has no name is logged by its number.
        std::string_view name = CycleIdName(bicycleType);
        engine::Log::Error(
            fmt::runtime(kMissingBicycleError),
            name.empty() ? std::to_string(static_cast<int>(bicycleType)) : std::string(name));
        return;
    }
    // The old rig goes dark only after the new one is found. Choosing the rig that is already
    // current switches it off and on again and renews its subscriptions.
    if (auto* current = playerBicycle.Get()) current->RootObject()->SetActive(false);
    UnsubscribeBicycle();
    playerBicycle = next;
    next->RootObject()->SetActive(true);
    if (isEnabled) SubscribeBicycle(next);
}

Vector3 Player::Center() const {
    if (auto* rig = playerBicycle.Get())
        if (auto* centre = rig->VehicleCenter()) return centre->position();
    // Without a bicycle rig the rider's root stands in for its centre marker.
    return transform()->position();
}

engine::Transform* Player::Character() const {
    auto* rig = playerBicycle.Get();
    return rig ? rig->Character() : nullptr;
}

engine::Transform* Player::CharacterDeformationRoot() const {
    auto* rig = playerBicycle.Get();
    return rig ? rig->CharacterDeformationRoot() : nullptr;
}

// The ride sphere's own position serves as the front wheel; the rider's root replaces it when
// there is no sphere.
Vector3 Player::FrontWheelPosition() const {
    return playerSphere ? playerSphere->Position() : transform()->position();
}

Vector3 Player::Forward() const {
    return playerSphere ? playerSphere->Forward() : engine::Vec3::forward;
}

Vector3 Player::Velocity() const {
    return playerSphere ? playerSphere->Velocity() : Vector3(0.0f);
}

Vector3 Player::VelocityLastFrame() const {
    return playerSphere ? playerSphere->VelocityLastFrame() : Vector3(0.0f);
}

bool Player::IsGrounded() const {
    return playerSphere && playerSphere->IsGrounded();
}

// Listeners hear only real changes: a revive during the invulnerable seconds sets true over true
// and raises no second event.
void Player::SetIsInvul(bool value) {
    if (value == isInvul) return;
    isInvul = value;
    invulStatusChange.Invoke(this, PlayerInvulArgs(value));
}

void Player::Update() {
    if (!isPlayerSphereActive || !isSceneReady || isStopped) return;
    auto* s = playerSphere.Get();
    if (!s) return;
    // World up as the second axis gives the rider the heading and pitch of the ride but no roll.
    // The offset measured at Reset is turned by the rotation since then and taken off the sphere's
    // position. With an unrotated start, an offset of (0, 0, 1) and a heading of +X, the offset
    // becomes (1, 0, 0), so a sphere at (5, 0, 0) puts the rider at (4, 0, 0).
    const engine::Quaternion h = engine::Quat::LookRotation(s->Forward(), engine::Vec3::up);
    // One change for the whole rig (the position does not depend on the rotation set with it).
    transform()->SetPositionAndRotation(
        s->Position() -
            (h * engine::Quat::Inverse(playerRotationAtStart)) * vectorToPlayerSphereAtStart,
        h);
}

// The flag turns the speed into one event per crossing. With a threshold of 10, speeds of 9, 10,
// 12 and 9.5 raise the high event at 10 and the low event at 9.5. A stopped ride is still
// measured, so slowing down to rest also reports low.
void Player::FixedUpdate() {
    if (!isSceneReady || !playerSphere) return;
    const float v = engine::Vec3::Magnitude(playerSphere->Velocity());
    if (!isVelocityHigh && v >= velocityHighMagnitude) {
        isVelocityHigh = true;
        reachVelocityHigh.Invoke(this);
    } else if (isVelocityHigh && v < velocityHighMagnitude) {
        isVelocityHigh = false;
        reachVelocityLow.Invoke(this);
    }
}

// The sphere and the rider must already stand in their start pose, because the offset between them
// and the rider's rotation are measured here as a pair for Update.
void Player::Reset(bool isResurrectionRequired) {
    if (auto* s = playerSphere.Get())
        vectorToPlayerSphereAtStart = s->Position() - transform()->position();
    playerRotationAtStart = transform()->rotation();
    isFinished = false;
    isAlive = true;
    SetIsInvul(isResurrectionRequired);
    playerRotationAtStart = transform()->rotation();
    isStopped = false;
    // Gravity belongs to the whole physics world, so this reaches other simulated bodies too.
    physics::Physics::SetGravity({0.0f, -9.8f, 0.0f});
    // A reset during the invulnerable seconds starts them over.
    StopCoroutine(invulCoroutine);
    invulCoroutine = {};
    // The flag now equals the argument. A plain restart therefore ends any running invulnerability
    // at once and starts no new timer.
    if (isInvul) {
        if (auto* rig = playerBicycle.Get()) rig->StartFlashAnimation(invulTime);
        invulCoroutine = StartCoroutine(InvulRoutine());
    }
}

engine::Routine Player::InvulRoutine() {
    co_await engine::WaitSeconds(invulTime);
    // The handle is cleared before the event goes out, so a listener that calls Reset can store a
    // new handle without having it wiped here.
    invulCoroutine = {};
    SetIsInvul(false);
}

// Invulnerable and finished riders ignore danger. The alive flag falls before the event is raised,
// so a further contact, even one caused by a listener, does not report a second death. The sphere
// is deactivated afterwards, and again on later contacts of a dead rider.
void Player::HandleDangerContact() {
    if (isInvul || isFinished) return;
    if (isAlive) {
        isAlive = false;
        die.Invoke(this, PlayerDieArgs(VelocityLastFrame()));
    }
    if (auto* s = playerSphere.Get()) s->Deactivate();
}

void Player::PlayerSphere_ContactWithDanger(void*) {
    HandleDangerContact();
}

// A dead rider cannot finish, and the flag set here keeps a finished one from dying while the
// bicycle rolls on.
void Player::PlayerSphere_Finish(void*, const FinishArgs& e) {
    if (!isAlive) return;
    isFinished = true;
    finish.Invoke(this, e);
    StartCoroutine(FinishStopRoutine());
}

engine::Routine Player::FinishStopRoutine() {
    co_await engine::WaitSeconds(kFinishStopDelay);
    // The sphere is looked up again after the wait, since it may be gone by then.
    if (auto* s = playerSphere.Get()) s->Stop();
}

// Listeners run before the flag is set, so IsStopped is still false for them on the first stop.
// Afterwards Update leaves the rider's pose alone until the next Reset.
void Player::PlayerSphere_Stopped(void*) {
    stopped.Invoke(this);
    isStopped = true;
}

// This and the similar handlers resend the sphere's event with the rider as sender, so listeners
// need to know only the player.
void Player::PlayerSphere_GroundStatusChange(void*, const PlayerGroundArgs& e) {
    groundStatusChange.Invoke(this, e);
}

void Player::PlayerSphere_RampEnter(void*) {
    rampEnter.Invoke(this);
}

void Player::PlayerSphere_Shake(void*) {
    shake.Invoke(this);
}

void Player::PlayerSphere_ContactWithFinishPlate(void*, const PlayerCollisionArgs& e) {
    contactWithFinishPlate.Invoke(this, e);
}

void Player::PlayerSphere_ChangeVelocity(void*, const VelocityChangeArgs& e) {
    changeVelocity.Invoke(this, e);
}

// The crown on the bicycle shows who leads, until the finish.
void Player::LeaderController_ChangeLeaderPosition(void*, const LeaderPositionArgs& e) {
    if (isFinished) return;
    // Position 1 is the lead, so a change to position 2 hides the crown again.
    if (auto* rig = playerBicycle.Get())
        if (auto* crown = rig->LeaderCrown()) crown->SetActive(e.Position() == 1);
}

void Player::PlayerSphere_FinishGateReached(void*) {
    finishGateReached.Invoke(this);
}

// The flag starts false, so the rider does not follow the sphere until the sphere reports itself
// active.
void Player::PlayerSphere_ChangeActiveStatus(void*, const PlayerSphereStatusArgs& e) {
    isPlayerSphereActive = e.IsActive();
}

void Player::PlayController_StartPlaying(void*, const LevelArgs&) {}

void Player::PlayerSystem_RestoreComplete(void*) {
    // The rig has to be known before Reset, which starts the flashing on it when the rider was
    // revived.
    EnsureBicycles();
    Reset(ResurectionState::IsResurrectionRequired);
}

// Knocking rivals off is decided on the rivals' side.
void Player::Bicycle_ContactWithEnemy(void*, const TriggerWithEnemyArgs&) {}

void Player::Bicycle_ContactWithDanger(void*) {
    HandleDangerContact();
}

void Player::BicyclesDictionary_SelectBicycle(void*, const BicycleProviderArgs& e) {
    ChangeBicycle(e.BicycleType());
}

// Holds both Update and FixedUpdate from the start of an unload until the next load is complete,
// while the track's objects come and go.
void Player::SceneManager_SceneUnloadBegin(void*, const SceneLoadArgs&) {
    isSceneReady = false;
}

void Player::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    isSceneReady = true;
}

}  // namespace fw
