/*
 * Drives, steers and limits the ball through its rigidbody. Input handlers only store axis values
 * and flags, and FixedUpdate later turns them into forces. Contacts with terrain and ramps keep a
 * count that decides whether drive applies and which steering rule is used. Update grows or
 * shrinks speedBoost, which scales the speed cap in the physics step. A restore only sets a flag,
 * and the next FixedUpdate then runs MyAwake, while scene load and unload switch the stepping on
 * and off. Awake has to run before OnEnable, which uses references found there.
 */
#include "ride/sphere/sphere_controller.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/progression/i_improvement_controller.h"
#include "contracts/race/i_player_system.h"
#include "contracts/race/resurection_state.h"
#include "contracts/ride/i_input_handler.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_rear_sphere.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/teleport_kinematic_bodies.h"
#include "platform/physics/terrain.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ride/input/input_handler_system.h"

#include <algorithm>
#include <cmath>

namespace fw {

using engine::Vector3;
namespace Vec3 = engine::Vec3;

namespace {

// Rotates v by degrees about the unit axis k (Rodrigues' formula).
Vector3 RotateAbout(Vector3 v, Vector3 k, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    // k must have unit length, or the result is scaled. At 90 degrees c is 0 and s is 1, so a v
    // perpendicular to k becomes cross(k, v): (0, 0, 1) about up gives (1, 0, 0).
    return v * c + glm::cross(k, v) * s + k * glm::dot(k, v) * (1.0f - c);
}

bool IsGroundTag(const engine::GameObject& go) {
    return go.CompareTag("Terrain") || go.CompareTag("Ramp");
}

}  // namespace

void SphereController::Awake() {
    if (auto* app = engine::Application::TryCurrent()) app->targetFrameRate = 60;
    rigidbody = GetComponent<physics::Rigidbody>();
    rearSphere = engine::FindObjectOfType<IRearSphere>();
    improvementController = engine::FindObjectOfType<IImprovementController>();
    bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
}

void SphereController::Start() {
    // Replaces the field's default of 10. At the full angle of 50 degrees the side force is then
    // 50 * 0.03 = 1.5 times the speed, before the step factor.
    Sensitivity = 0.03f;
}

void SphereController::OnEnable() {
    // Sources are looked up at each enabling, and one that is absent is simply not bound.
    if (auto* system = engine::FindObjectOfType<InputHandlerSystem>())
        inputHandler = system->GetHandler();
    if (inputHandler) {
        subscriptions.Add(inputHandler->HandleXStart(), this,
                          &SphereController::InputHandler_HandleXStart);
        subscriptions.Add(inputHandler->HandleX(), this, &SphereController::InputHandler_HandleX);
        subscriptions.Add(inputHandler->HandleXFinish(), this,
                          &SphereController::InputHandler_HandleXFinish);
        subscriptions.Add(inputHandler->HandleZStart(), this,
                          &SphereController::InputHandler_HandleZStart);
        subscriptions.Add(inputHandler->HandleZ(), this, &SphereController::InputHandler_HandleZ);
        subscriptions.Add(inputHandler->HandleZFinish(), this,
                          &SphereController::InputHandler_HandleZFinish);
    }
    playController = engine::FindObjectOfType<IPlayController>();
    if (playController)
        subscriptions.Add(playController->StartPlaying(), this,
                          &SphereController::PlayController_StartPlaying);
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (sceneManager) {
        subscriptions.Add(sceneManager->SceneLoadComplete(), this,
                          &SphereController::SceneManager_SceneLoadComplete);
        subscriptions.Add(sceneManager->SceneUnloadBegin(), this,
                          &SphereController::SceneManager_SceneUnloadBegin);
    }
    player = engine::FindObjectOfType<IPlayer>();
    if (auto* p = player.Get()) {
        subscriptions.Add(p->Die(), this, &SphereController::Player_Die);
        subscriptions.Add(p->InvulStatusChange(), this,
                          &SphereController::Player_InvulStatusChange);
    }
    // The restore system sits on the rig's root, the sphere's parent.
    if (engine::Transform* rig = transform()->parent())
        playerSystem = rig->gameObject()->GetComponent<IPlayerSystem>();
    // With no parent, or a parent without the component, the whole scene is searched.
    if (!playerSystem) playerSystem = engine::FindObjectOfType<IPlayerSystem>();
    if (auto* ps = playerSystem.Get())
        subscriptions.Add(ps->RestoreComplete(), this,
                          &SphereController::PlayerSystem_RestoreComplete);
    if (auto* ic = improvementController.Get())
        subscriptions.Add(ic->UpdateImprovementSpeed(), this,
                          &SphereController::ImprovementController_UpdateImprovementSpeed);
    if (auto* d = bicyclesDictionary.Get())
        subscriptions.Add(d->SelectBicycle(), this,
                          &SphereController::BicyclesDictionary_SelectBicycle);
    // Each track brings a new sphere, after the bicycle was last selected.
    UpdateMaxSpeedBonus();
}

void SphereController::UpdateMaxSpeedBonus() {
    const auto* ic = improvementController.Get();
    const auto* d = bicyclesDictionary.Get();
    if (!ic || !d) return;
    maxSpeedBonus = ic->GetMaxSpeedBonus(d->GetCurrentBicycle().BicycleType);
}

void SphereController::ImprovementController_UpdateImprovementSpeed(void*) {
    UpdateMaxSpeedBonus();
}

void SphereController::BicyclesDictionary_SelectBicycle(void*, const BicycleProviderArgs&) {
    UpdateMaxSpeedBonus();
}

void SphereController::OnDisable() {
    // Releases all bindings of OnEnable together, so that enabling again does not bind a handler
    // twice.
    subscriptions.Clear();
}

Vector3 SphereController::Position() const {
    return transform()->position();
}

Vector3 SphereController::Forward() const {
    // The heading is the line from the rear sphere to this one. Without a rear sphere the point
    // one unit behind on the world axis stands in, which makes the result world forward.
    const Vector3 rear = rearSphere ? rearSphere->Position() : Position() - Vec3::forward;
    return Vec3::Normalized(Position() - rear);
}

Vector3 SphereController::Velocity() const {
    return rigidbody ? rigidbody->velocity() : Vector3(0.0f);
}

void SphereController::SetVelocity(Vector3 velocity) {
    if (rigidbody) rigidbody->SetVelocity(velocity);
}

engine::Vector2 SphereController::GetPosition01ByWorldPosition(Vector3 worldPosition,
                                                               const physics::Terrain& terrain) {
    // Only x and z count, and the terrain's rotation is ignored. With an origin x of -50 and a
    // width of 200, world x 50 gives (50 + 50) / 200 = 0.5. The result is not clamped, so points
    // outside the terrain fall below 0 or above 1.
    const Vector3 origin = terrain.GetPosition();
    const Vector3 size = terrain.terrainData() ? terrain.terrainData()->size() : Vector3(1.0f);
    return {(worldPosition.x - origin.x) / size.x, (worldPosition.z - origin.z) / size.z};
}

void SphereController::FixedUpdate() {
    // The restore can come before this sphere has seen the same SceneLoadComplete, so the
    // reset does not wait for isSceneLoaded.
    if (isResetPending) {
        // Cleared first, so that one restore leads to one reset. If the scene is loaded, the same
        // step then goes on with the fresh state.
        isResetPending = false;
        MyAwake();
    }
    if (!isSceneLoaded) return;
    PhysicsStep();
}

void SphereController::PhysicsStep() {
    if (!rigidbody) return;
    const float step = engine::Time::fixedDeltaTime();
    const bool grounded = terrainColliderEnterCount >= 1;

    // The normal is needed only for drive and steering, so the terrain is not sampled otherwise.
    // Up stands in when there is no terrain data.
    Vector3 n = Vec3::up;
    if ((isInputZHandled || isInputXHandled) && terrain && terrain->terrainData()) {
        const engine::Vector2 uv = GetPosition01ByWorldPosition(Position(), *terrain);
        n = terrain->terrainData()->GetInterpolatedNormal(uv.x, uv.y);
    }

    if (isInputZHandled && grounded) {
        // a is the sideways axis of the slope, and turning n by 90 degrees about it gives the
        // heading laid along the ground. With n up and a heading of (0, 0, 1), a is (1, 0, 0) and
        // d is (0, 0, 1). On a slope d tilts with it, so the drive neither lifts the ball nor
        // presses it down.
        const Vector3 a = Vec3::Normalized(glm::cross(n, Forward()));
        const Vector3 d = RotateAbout(n, a, 90.0f);
        rigidbody->AddForce(d * inputHandleZ * 10.0f * (step * 80.0f));
    }

    if (isInputXHandled) {
        // The force uses the angle left by the previous step, since the angle is updated further
        // down. The first step of a turn from 0 therefore adds no side force.
        const float s = rotationAngle >= 0.0f ? 1.0f : -1.0f;
        const Vector3 v = rigidbody->velocity();
        if (grounded) {
            // Turning the velocity itself makes the side force grow with speed. At 20 m/s on level
            // ground, with an angle of 50, a Sensitivity of 0.03 and a step of 0.02 s, it is 20 *
            // 50 * 0.03 * 1.6 = 48.
            const Vector3 d = RotateAbout(v, n, s * 90.0f);
            rigidbody->AddForce(d * std::abs(rotationAngle) * Sensitivity * (step * 80.0f));
        } else {
            // In the air the vertical speed is left out, so falling does not add to the steering.
            // The smaller factor makes the same case 20 * 50 * 0.03 * 1.2 = 36.
            const Vector3 d = RotateAbout(Vector3(v.x, 0.0f, v.z), Vec3::up, s * 90.0f);
            rigidbody->AddForce(d * std::abs(rotationAngle) * Sensitivity * (step * 60.0f));
        }
    }

    if (isInputXHandled) {
        // The angle builds up per physics step: a steady input of 1 gives 20, 40 and then the
        // limit of 50. Listeners receive it as a fraction from -1 to 1.
        rotationAngle = std::clamp(rotationAngle + inputHandleX * 20.0f, -rotationAngleLimit,
                                   rotationAngleLimit);
        rotationAngleChange.Invoke(this, RotationAngleArgs(rotationAngle / rotationAngleLimit));
    } else if (rotationAngle != 0.0f) {
        // After release the angle returns to 0 in a third of a second, or 3 degrees per step of
        // 0.02 s. The max and min stop it at 0 instead of swinging to the other side, and the last
        // event reports exactly 0.
        const float delta = rotationAngleLimit * step * 3.0f;
        rotationAngle = rotationAngle > 0.0f ? std::max(0.0f, rotationAngle - delta)
                                             : std::min(0.0f, rotationAngle + delta);
        rotationAngleChange.Invoke(this, RotationAngleArgs(rotationAngle / rotationAngleLimit));
    }

    // The test uses the cap without the upgrade, the new speed includes it.
    const Vector3 v = rigidbody->velocity();
    // With a limit of 20, a boost of 1.1 and a bonus of 0.1, a speed above 22 is set to 24.2,
    // while 21.9 is left alone.
    if (Vec3::Magnitude(v) > VelocityLimit * speedBoost)
        rigidbody->SetVelocity(Vec3::Normalized(v) * VelocityLimit * speedBoost *
                               (1.0f + maxSpeedBonus));

    const Vector3 velocity = rigidbody->velocity();
    // Read after the cap, and divided by the boost so that boosted speed does not raise the
    // record: 22 m/s at a boost of 1.1 counts as 20. Below the record a grounded ball is pushed
    // along its own direction until it catches up or finishes.
    const float m = Vec3::Magnitude(velocity) / speedBoost;
    if (m > maxSpeedReached) {
        maxSpeedReached = m;
    } else if (m < maxSpeedReached && !isFinished && grounded) {
        // Flat or rising ground must not slow the ride down.
        rigidbody->AddForce(Vec3::Normalized(velocity) * 10.0f);
    }

    changeVelocity.Invoke(this, VelocityChangeArgs(Vec3::Magnitude(velocity)));
}

void SphereController::Update() {
    if (!isSceneLoaded) return;
    SpeedBoostUpdate();
}

void SphereController::SpeedBoostUpdate() {
    const float now = engine::Time::time();
    if (isSpeedBoostHandling) {
        // Each full wait of more than 3 s while the input is held adds 0.1, up to 2. Restarting
        // the clock here makes the next increase wait just as long.
        if (now - speedBoostHandleStartTime > timeToBoost) {
            speedBoostHandleStartTime = now;
            speedBoost = std::min(speedBoost + boostBonusEachTime, speedBoostLimit);
        }
    } else if (speedBoost > 1.0f) {
        // The loss is per second, not per frame: a boost of 1.3 takes about 3 s to fall back to 1.
        speedBoost -= engine::Time::deltaTime() * speedBoostDecreaseSpeed;
        if (speedBoost < 1.0f) speedBoost = 1.0f;
    }
    // Runs last, so below 15 m/s the boost is 1 even when it was raised a moment ago.
    if (Vec3::Magnitude(Velocity()) < velocityLow) speedBoost = 1.0f;
}

void SphereController::LateUpdate() {
    // Taken at the end of the frame, so the physics steps of the next frame can change Velocity
    // while VelocityLastFrame still gives the earlier value.
    velocityLastFrame = Velocity();
}

void SphereController::GroundEnter() {
    isFirstTerrainCollisionEnter = true;
    // Contacts are counted because terrain and ramp can touch the ball together. Rolling from one
    // to the other goes 1, 2, 1 and raises no event; only the change from 0 to 1 reports ground.
    if (terrainColliderEnterCount++ == 0) groundStatusChange.Invoke(this, PlayerGroundArgs(true));
}

void SphereController::GroundExit() {
    // Contacts that began before the last reset were never counted.
    if (!isFirstTerrainCollisionEnter) return;
    if (terrainColliderEnterCount-- == 1) groundStatusChange.Invoke(this, PlayerGroundArgs(false));
}

void SphereController::OnCollisionEnter(const physics::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    if (other->CompareTag("FinishPlate"))
        contactWithFinishPlate.Invoke(this, PlayerCollisionArgs(collision.collider()));
    else if (other->CompareTag("Ramp"))
        rampEnter.Invoke(this);
    // A ramp is both an event of its own and ground, so it is tested again here.
    if (IsGroundTag(*other)) GroundEnter();
    // The speed of the hit: the contact is reported after the step resolved it, when a head-on
    // crash has already taken most of the speed away, so the speed the sphere came in with counts.
    const float speed =
        std::max(Vec3::Magnitude(Velocity()), Vec3::Magnitude(collision.relativeVelocity()));
    // A crash that came in at 14 m/s and left the ball with 3 is judged as 14 and counts against
    // the threshold of 10. After the finish, hits are ignored.
    if (speed >= VelocityDangerMagnitude && !isFinished &&
        (other->CompareTag("Tree") || other->CompareTag("Danger")))
        contactWithDanger.Invoke(this);
}

void SphereController::OnCollisionExit(const physics::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (other && IsGroundTag(*other)) GroundExit();
}

void SphereController::OnTriggerEnter(physics::Collider& collider) {
    engine::GameObject* other = collider.gameObject();
    if (!other) return;
    if (other->CompareTag("FinishPlate"))
        contactWithFinishPlate.Invoke(this, PlayerCollisionArgs(&collider));
    else if (other->CompareTag("FinishGateTrigger"))
        finishGateReached.Invoke(this);
    else if (other->CompareTag("RockShake"))
        shake.Invoke(this);
    // The zone ends the ride only for this finish type. The isFinished test keeps a second zone
    // collider from raising the finish again.
    if (FinishType == PlayerFinishType::FinishZone && other->CompareTag("FinishZone") &&
        !isFinished)
        ActivateFinishing();
}

void SphereController::ActivateFinishing() {
    isInputXHandled = false;
    // Set before the event, so that listeners already see a finished ride. From here on steering
    // input is ignored, and zeroing the speed record goes with the end of the push that keeps
    // speed up.
    isFinished = true;
    inputHandleX = 0.0f;
    maxSpeedReached = 0.0f;
    speedBoost = 1.0f;
    isSpeedBoostHandling = false;
    finish.Invoke(this, FinishArgs(Position()));
}

void SphereController::Activate() {
    SetVelocity(Vector3(0.0f));
    UpdateActiveStatus(true);
}

void SphereController::Deactivate() {
    SetVelocity(Vector3(0.0f));
    UpdateActiveStatus(false);
}

void SphereController::UpdateActiveStatus(bool value) {
    // The body is set on every call, but the event goes out only on a real change, so repeated
    // calls with the same value stay silent for listeners.
    if (rigidbody) rigidbody->SetIsKinematic(!value);
    if (value != isActive) {
        isActive = value;
        changeActiveStatus.Invoke(this, PlayerSphereStatusArgs(value));
    }
}

void SphereController::Stop() {
    StartCoroutine(StopRoutine());
}

engine::Routine SphereController::StopRoutine() {
    // Braking grows stronger with time: drag starts at 5 and gains 10 per second until the speed
    // is at most 0.1 m/s. It stays on the body until MyAwake sets it back to 0.
    if (rigidbody) rigidbody->SetDrag(5.0f);
    for (bool first = true;; first = false) {
        // The first pass skips the test, so at least one frame goes by before the end is reported,
        // even for a ball already at rest.
        if (!first && Vec3::Magnitude(Velocity()) <= 0.1f) break;
        if (rigidbody) rigidbody->SetDrag(rigidbody->drag() + engine::Time::deltaTime() * 10.0f);
        co_await engine::NextFrame();
    }
    if (!rearSphere) {
        Deactivate();
        stopped.Invoke(this);
        co_return;
    }
    SphereController* self = this;
    // The front ball may rest before the rear one, so deactivation and the stopped event wait for
    // the rear sphere's callback.
    rearSphere->Stop([self] {
        self->Deactivate();
        self->stopped.Invoke(self);
    });
}

void SphereController::MyAwake() {
    maxSpeedReached = 0.0f;
    if (rigidbody) rigidbody->SetDrag(0.0f);
    // The count starts over together with the flag below, which makes GroundExit ignore the ends
    // of older contacts until a new one begins.
    terrainColliderEnterCount = 0;
    isFinished = false;
    isFirstTerrainCollisionEnter = false;
    isSpeedBoostHandling = false;
    speedBoost = 1.0f;

    terrain = engine::FindObjectOfType<physics::Terrain>();
    // GetPosition01ByWorldPosition works with the terrain's origin and size alone, so on a rotated
    // terrain the normals would be read from the wrong place. The message is only logged, and the
    // reset goes on.
    if (terrain && terrain->transform()->rotation() != engine::Quat::identity)
        engine::Log::Error(
            "<color=red>Error: </color> Terrain {0} должен быть с нулевыми углами вращения в "
            "глобальных координатах!",
            terrain->gameObject()->name());

    // The ball is kinematic while the rig is moved. On a normal start it stays so until
    // StartPlaying, while a revive makes it active again below.
    UpdateActiveStatus(false);

    if (ResurectionState::IsResurrectionRequired) {
        // The whole rig moves, so that the rider and the bicycle arrive with the sphere.
        engine::Transform* rig = transform()->parent() ? transform()->parent() : transform();
        // The rig moves by the ball's distance to the target, not to the target itself. With the
        // rig at z 0, the ball at z 2 and a target of z 100, the rig goes to 98 and the ball lands
        // on 100.
        rig->SetPosition(rig->position() + (ResurectionState::PlayerPosition - Position()));
        physics::TeleportKinematicBodies(*rig->gameObject());
        UpdateActiveStatus(true);
    }
    // The request is used up by one reset, so the next restore is a normal start unless it is set
    // again.
    ResurectionState::IsResurrectionRequired = false;
}

void SphereController::InputHandler_HandleXStart(void*) {
    if (!isFinished) isInputXHandled = true;
}
void SphereController::InputHandler_HandleX(void*, const IputHandlerArgs& e) {
    if (!isFinished) inputHandleX = e.Value();
}
void SphereController::InputHandler_HandleXFinish(void*) {
    if (isFinished) return;
    inputHandleX = 0.0f;
    isInputXHandled = false;
}
void SphereController::InputHandler_HandleZStart(void*) {
    // The boost clock starts with the press, so the first increase comes more than 3 s later.
    speedBoostHandleStartTime = engine::Time::time();
    isSpeedBoostHandling = true;
    isInputZHandled = true;
}
void SphereController::InputHandler_HandleZ(void*, const IputHandlerArgs& e) {
    if (!isFinished) inputHandleZ = e.Value();
}
void SphereController::InputHandler_HandleZFinish(void*) {
    if (isFinished) return;
    isInputZHandled = false;
    isSpeedBoostHandling = false;
    inputHandleZ = 0.0f;
}

void SphereController::PlayController_StartPlaying(void*, const LevelArgs&) {
    UpdateActiveStatus(true);
}

void SphereController::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    maxSpeedReached = 0.0f;
    // Opens the gate for PhysicsStep and Update. The input flags are cleared too, so a press held
    // over from the previous track does not act on the new one.
    isSceneLoaded = true;
    isSpeedBoostHandling = false;
    isFinished = false;
    isInputXHandled = false;
    isInputZHandled = false;
}

void SphereController::SceneManager_SceneUnloadBegin(void*, const SceneLoadArgs&) {
    isSceneLoaded = false;
}

void SphereController::Player_Die(void*, const PlayerDieArgs&) {
    // Dropping the boost and the record keeps the next ride from inheriting them, and the
    // kinematic body holds the ball where it died.
    speedBoost = 1.0f;
    maxSpeedReached = 0.0f;
    isSpeedBoostHandling = false;
    UpdateActiveStatus(false);
}

void SphereController::PlayerSystem_RestoreComplete(void*) {
    // Deferred to the next physics step: the rest of the rig resets on this event with the rig
    // still on the start marker, and the revive's move of the rig comes after all of them.
    isResetPending = true;
}

void SphereController::Player_InvulStatusChange(void*, const PlayerInvulArgs& e) {
    // The invulnerable sphere sits on a layer that trees and dangers do not touch.
    gameObject()->SetLayer(e.IsInvul() ? RideLayers::kInvulSphere : RideLayers::kPlayerSphere);
}

}  // namespace fw
