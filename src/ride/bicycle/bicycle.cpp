/*
 * Drives a bicycle rig from events and a late per-frame pose. FindParts fills the part references,
 * Awake finds the collaborators and records a start pose, and OnEnable subscribes a player rig to
 * its rider, ride sphere, player system and front wheel. Sphere events store the steering angle;
 * LateUpdate combines it with the turn since the recorded pose into handlebar, lean, sideways
 * shift and wheel roll. A death swaps the living parts for the crash parts, and a restore shows
 * the rig and records the pose again. Rigs that are not the player's skip the subscriptions and
 * the posing.
 */
#include "ride/bicycle/bicycle.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/race/i_player_system.h"
#include "contracts/ride/i_front_wheel.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_track_sphere.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "ride/bicycle/bicycle_flash_element.h"
#include "ride/bicycle/player_bicycle_alive_components.h"
#include "ride/bicycle/player_bicycle_leader_crown.h"
#include "ride/bicycle/player_bicyle_body_alive.h"
#include "ride/bicycle/player_bicyle_center.h"
#include "ride/bicycle/player_bicyle_deformation_root.h"
#include "ride/bicycle/player_bicyle_die_body.h"
#include "ride/bicycle/player_bicyle_ragdoll_rigs.h"
#include "ride/bicycle/player_bicyle_spine_rigidbody.h"
#include "ride/bicycle/player_bicyle_vehicle_die.h"

#include <glm/gtc/constants.hpp>

namespace fw {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;

namespace {

// The first marker of type M below root, inactive parts included.
template <typename M>
GameObject* Marked(GameObject& root) {
    auto* m = root.GetComponentInChildren<M>(true);
    return m ? m->gameObject() : nullptr;
}

engine::Transform* TransformOf(GameObject* go) {
    return go ? go->transform() : nullptr;
}

// Degrees a wheel of the radius turns in dt at the speed, rolling without slip.
float RollDegrees(float speed, float radius, float dt) {
    // An unset or negative radius gives no roll instead of a division by zero.
    if (radius <= 0.0f) return 0.0f;
    // Speed over circumference is turns per second: 3.14 m/s on a 0.5 m radius is about one turn
    // per second, so a 0.02 s frame turns the wheel about 7.2 degrees.
    return dt * 360.0f * speed / (2.0f * glm::pi<float>() * radius);
}

}  // namespace

void Bicycle::FindParts() {
    GameObject& root = *gameObject();
    character = TransformOf(Marked<PlayerBicyleDieBody>(root));
    characterRagdollRigs = Marked<PlayerBicyleRagdollRigs>(root);
    GameObject* spine = Marked<PlayerBicyleSpineRigidbody>(root);
    characterSpineRigidBody = spine ? spine->GetComponent<physics::Rigidbody>() : nullptr;
    characterDeformationRoot = TransformOf(Marked<PlayerBicyleDeformationRoot>(root));
    leaderCrown = Marked<PlayerBicycleLeaderCrown>(root);
    vehicleCenter = TransformOf(Marked<PlayerBicyleCenter>(root));
    playerDieBike = Marked<PlayerBicyleVehicleDie>(root);
    characterAlive = Marked<PlayerBicyleBodyAlive>(root);
    // Emptied first, so a repeated call does not list a part twice. Without the alive marker both
    // lists stay empty: a death then hides no renderers and Deattach changes no colliders.
    rendersForHidingAfterDie.clear();
    bicycleMeshColliders.clear();
    if (GameObject* alive = Marked<PlayerBicycleAliveComponents>(root)) {
        for (auto* r : alive->GetComponentsInChildren<render::MeshRenderer>(true))
            rendersForHidingAfterDie.emplace_back(r);
        for (auto* c : alive->GetComponentsInChildren<physics::MeshCollider>(true))
            bicycleMeshColliders.emplace_back(c);
    }
    flashElements.clear();
    for (auto* f : root.GetComponentsInChildren<BicycleFlashElement>(true))
        flashElements.emplace_back(f);
}

void Bicycle::Awake() {
    // Has to come before the pose is recorded, since RecordStartPose reads the rotation of the
    // rider found here.
    Resolve();
    // Posed as built until the first restore says where the ride starts.
    RecordStartPose();
    // The falling bicycle has to drop as soon as it is shown.
    if (auto* die = playerDieBike.Get()) {
        if (auto* body = die->GetComponent<physics::Rigidbody>()) {
            if (body->isKinematic()) engine::Log::Error(kDieBikeKinematicError);
            if (!body->useGravity()) engine::Log::Error(kDieBikeGravityError);
        }
    }
}

// Runs in Awake and again at every enable. Only empty references are searched for, so what was set
// beforehand or found earlier is kept.
void Bicycle::Resolve() {
    if (!rigidBody) rigidBody = GetComponent<physics::Rigidbody>();
    if (!playerSphere) {
        engine::Transform* parent = transform()->parent();
        engine::Transform* grandparent = parent ? parent->parent() : nullptr;
        if (grandparent)
            playerSphere = grandparent->gameObject()->GetComponentInChildren<ITrackSphere>(true);
    }
    if (!frontWheel) frontWheel = GetComponentInChildren<IFrontWheel>(true);
    // Other rigs keep an empty rider and player system, which the restore handler and
    // RecordStartPose allow for.
    if (!isPlayerBicycle) return;
    // A rider above the rig in the hierarchy wins; the search through the scene is only the
    // fallback. The player system below is found the same way.
    if (!player) player = GetComponentInParent<IPlayer>();
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    if (!playerSystem) playerSystem = GetComponentInParent<IPlayerSystem>();
    if (!playerSystem) playerSystem = engine::FindObjectOfType<IPlayerSystem>();
}

// Wrong body settings are logged but not changed, and the rig goes on with them.
void Bicycle::CheckConfiguration() {
    auto* body = rigidBody.Get();
    if (!body) return;
    if (!body->isKinematic()) engine::Log::Error(kNotKinematicError);
    if (body->collisionDetectionMode() != physics::CollisionDetectionMode::ContinuousSpeculative)
        engine::Log::Error(kNotSpeculativeError);
}

void Bicycle::OnEnable() {
    Resolve();
    CheckConfiguration();
    // Without the subscriptions below, the steering angle of any other rig stays at 0.
    if (!isPlayerBicycle) return;
    // Brings back what Player_Die hid, in case the rig is enabled again after a crash.
    SetAliveRenderers(true);
    if (auto* p = player.Get()) subscriptions.Add(p->Die(), this, &Bicycle::Player_Die);
    if (auto* s = playerSphere.Get())
        subscriptions.Add(s->RotationAngleChange(), this,
                          &Bicycle::PlayerSphere_RotationAngleChange);
    if (auto* ps = playerSystem.Get())
        subscriptions.Add(ps->RestoreComplete(), this, &Bicycle::PlayerSystem_RestoreComplete);
    if (auto* fw = frontWheel.Get())
        subscriptions.Add(fw->ContactWithDanger(), this, &Bicycle::FrontWheel_ContactWithDanger);
}

void Bicycle::OnDisable() {
    subscriptions.Clear();
    // The flashing stops with the rig; a hidden rig must not come back in flash colours.
    if (isFlashing) {
        isFlashing = false;
        SetFlash(false);
    }
    flashCoroutine = {};
}

void Bicycle::LateUpdate() {
    if (!isPlayerBicycle) return;
    engine::Transform* rig = transform();
    engine::Transform* bar = steeringWheel.Get();
    // How far the rig has turned since the restore.
    const Quaternion b = rig->rotation() * Quat::Inverse(rotationAtStart);
    // Read the product from the right: the handlebar's start pose is carried along by the rig's
    // turn, then the steering is added about the bar's current up axis.
    if (bar)
        bar->SetRotation(Quat::AngleAxis(steeringRotationAngle, bar->up()) * b *
                         steeringRotationAtStart);
    // Identity when there is no rider, so the rig keeps its recorded heading and only leans.
    Quaternion p{1, 0, 0, 0};
    if (auto* rider = player.Get())
        p = rider->RootObject()->transform()->rotation() * Quat::Inverse(playerRotationAtStart);
    // Built from the recorded pose every frame rather than added to the last one, so the lean does
    // not pile up. At 12 degrees of steering and a sensitivity of 2 the lean is -24 degrees about
    // the forward axis.
    rig->SetRotation(
        Quat::AngleAxis(-(steeringRotationAngle * steeringRotationSensitivity), rig->forward()) *
        p * rotationAtStart);
    // The shift is along the parent's x axis from the recorded position: 12 degrees at a limit of
    // 10 gives -1.2 m. The limit is a divisor and must not be 0, and it does not clamp the shift.
    rig->SetLocalPosition(localPositionAtStart +
                          Vector3(1, 0, 0) * (-steeringRotationAngle / steeringRotationLimit));
    auto* sphere = playerSphere.Get();
    // Only the wheels need the sphere; the pose above is set without it.
    if (!sphere) return;
    // A magnitude has no sign, so the wheels roll the same way whatever the direction of travel.
    const float v = engine::Vec3::Magnitude(sphere->Velocity());
    const float t = engine::Time::deltaTime();
    // The front wheel turns about the handlebar's right axis so that its axle follows the
    // steering; the rear one uses the rig's.
    if (auto* front = wheelFront.Get())
        front->Rotate(bar ? bar->right() : rig->right(), RollDegrees(v, wheelFrontR, t),
                      engine::Space::World);
    if (auto* rear = wheelRear.Get())
        rear->Rotate(rig->right(), RollDegrees(v, wheelRearR, t), engine::Space::World);
}

void Bicycle::OnTriggerEnter(physics::Collider& other) {
    // The player's rig hears every touch; another rig only rivals and wrecks.
    if (!isPlayerBicycle && other.gameObject()->layer() != RideLayers::kWreck) return;
    contactWithEnemy.Invoke(this, TriggerWithEnemyArgs(&other));
}

// Hands the rig over to physics: the body becomes dynamic, the rig leaves its parent and its mesh
// colliders turn solid. The component is disabled as well, because LateUpdate would otherwise keep
// overwriting the pose that physics now moves.
void Bicycle::Deattach() {
    if (auto* body = rigidBody.Get()) {
        body->SetIsKinematic(false);
        body->SetInterpolation(physics::RigidbodyInterpolation::Interpolate);
    }
    transform()->SetParent(nullptr, true);
    for (auto& ref : bicycleMeshColliders) {
        if (auto* c = ref.Get()) {
            c->SetIsTrigger(false);
            c->SetEnabled(true);
        }
    }
    SetEnabled(false);
}

void Bicycle::StartFlashAnimation(float duration) {
    // A flashing still under way is stopped first, or two routines would switch the same materials
    // against each other. The new duration counts from now.
    StopCoroutine(flashCoroutine);
    flashCoroutine = StartCoroutine(FlashRoutine(duration));
}

engine::Routine Bicycle::FlashRoutine(float duration) {
    const float start = engine::Time::time();
    isFlashing = true;
    // Phases end on the clock from the start, so frame rounding does not add up over a long
    // flashing; a hair of tolerance keeps float sums from costing a whole frame.
    float phaseEnd = 0.0f;
    // The duration is tested only after a full cycle of 0.6 s, so the flashing ends in normal
    // colours and may overrun: 1 s takes two cycles, about 1.2 s. Even a duration of 0 flashes
    // once.
    do {
        SetFlash(true);
        phaseEnd += kFlashTime;
        co_await engine::WaitUntil(
            [start, phaseEnd] { return engine::Time::time() - start >= phaseEnd - 1e-4f; });
        SetFlash(false);
        phaseEnd += kNormalTime;
        co_await engine::WaitUntil(
            [start, phaseEnd] { return engine::Time::time() - start >= phaseEnd - 1e-4f; });
    } while (duration > engine::Time::time() - start);
    isFlashing = false;
}

void Bicycle::SetFlash(bool flash) {
    for (auto& ref : flashElements) {
        auto* e = ref.Get();
        if (!e) continue;
        if (flash)
            e->SetFlashMaterials();
        else
            e->SetNormalMaterials();
    }
}

void Bicycle::SetAliveRenderers(bool enabled) {
    for (auto& ref : rendersForHidingAfterDie)
        if (auto* r = ref.Get()) r->SetEnabled(enabled);
}

// Swaps the living look for the crash: the rider's living body and the alive renderers go off, the
// ragdoll parts and the falling bicycle come on. Each part is checked on its own, so a rig that
// lacks one still shows the rest.
void Bicycle::Player_Die(void*, const PlayerDieArgs&) {
    if (auto* alive = characterAlive.Get()) alive->SetActive(false);
    if (auto* body = character.Get()) body->gameObject()->SetActive(true);
    if (auto* bones = characterRagdollRigs.Get()) bones->SetActive(true);
    // Thrown up and forward along the body's own axes, whatever it weighs.
    if (auto* spine = characterSpineRigidBody.Get())
        spine->AddRelativeForce({0, 20, 20}, physics::ForceMode::VelocityChange);
    if (auto* die = playerDieBike.Get()) die->SetActive(true);
    SetAliveRenderers(false);
}

void Bicycle::PlayerSphere_RotationAngleChange(void*, const RotationAngleArgs& e) {
    // Scales the event's angle to displayed degrees: 0.5 becomes 6. Only the value is stored, so
    // of several events before a LateUpdate the last one counts.
    steeringRotationAngle = e.Angle() * kSteeringDisplayAngle;
}

void Bicycle::PlayerSystem_RestoreComplete(void*) {
    IPlayer* rider = player.Get();
    if (isPlayerBicycle) {
        SetAliveRenderers(true);
        // Recorded again at each restore, since LateUpdate measures the turn of rig and rider from
        // this pose; an old one would leave the rig offset by the difference.
        RecordStartPose();
        if (auto* alive = characterAlive.Get()) alive->SetActive(true);
    }
    // A restore also settles which rig is shown: one that is not the rider's current bicycle
    // switches itself off. With no rider known the rig stays as it is.
    if (rider && rider->CurrentBicycle() != static_cast<IBicycle*>(this))
        gameObject()->SetActive(false);
}

// The poses belong together and have to be taken at one moment, because LateUpdate applies the
// rider's turn since then to the rig's rotation of the same moment. Without a handlebar or a rider
// the earlier value stays, at first the identity.
void Bicycle::RecordStartPose() {
    localPositionAtStart = transform()->localPosition();
    if (auto* bar = steeringWheel.Get()) steeringRotationAtStart = bar->rotation();
    rotationAtStart = transform()->rotation();
    if (auto* rider = player.Get())
        playerRotationAtStart = rider->RootObject()->transform()->rotation();
}

void Bicycle::FrontWheel_ContactWithDanger(void*) {
    // Raised again with the rig as the sender, so listeners do not have to know the wheel.
    contactWithDanger.Invoke(this);
}

}  // namespace fw
