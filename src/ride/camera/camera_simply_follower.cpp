/*
 * Drives the camera from one state variable: events from the rider, the play controller, the scene
 * manager and the player system change it, and LateUpdate runs the update that matches. Playing
 * depends on a reference pose, taken at Start and again after a restore, and the camera holds
 * still in that state until the restore has switched following on. A finish hands the movement to
 * a coroutine, which runs until the scene unloads or the rider is gone. A crash moves the camera
 * once and from then on only turns it.
 */
#include "ride/camera/camera_simply_follower.h"

#include "contracts/race/i_player_system.h"
#include "contracts/race/resurection_state.h"
#include "contracts/ride/i_bicycle.h"
#include "contracts/ride/i_player.h"
#include "contracts/ride/i_rear_sphere.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particles/particle_system.h"
#include "platform/prefab.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <array>

namespace fw {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;

namespace {

// The object of a component found through one of its interfaces.
template <typename I>
Transform* TransformOf(I* component) {
    // Casts across from the interface to the component side of the same object; a null pointer or
    // an object that is no component gives null.
    auto* c = dynamic_cast<engine::Component*>(component);
    return c ? c->transform() : nullptr;
}

// Near scenery layers are drawn far, small clutter only close by; the rest use the far plane.
constexpr float kFarLayerDistance = 300.0f;
constexpr float kNearLayerDistance = 100.0f;
// These numbers index the distance array in TakeReferencePose, so they must stay below
// Camera::kLayerCount.
constexpr std::array kFarLayers{8, 9, 10, 13, 15};
constexpr std::array kNearLayers{11, 12, 14};

}  // namespace

void CameraSimplyFollower::Awake() {
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    if (!FrontWheelSphereTransform)
        FrontWheelSphereTransform = TransformOf(engine::FindObjectOfType<ITrackSphere>());
    if (!RearWheelSphereTransform)
        RearWheelSphereTransform = TransformOf(engine::FindObjectOfType<IRearSphere>());
}

void CameraSimplyFollower::OnEnable() {
    // Searches again because the rider may not have existed yet when Awake ran.
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    if (auto* p = player.Get()) {
        subscriptions.Add(p->Die(), this, &CameraSimplyFollower::Player_Die);
        subscriptions.Add(p->Finish(), this, &CameraSimplyFollower::Player_Finish);
        subscriptions.Add(p->ReachVelocityHigh(), this,
                          &CameraSimplyFollower::Player_ReachVelocityHigh);
        subscriptions.Add(p->ReachVelocityLow(), this,
                          &CameraSimplyFollower::Player_ReachVelocityLow);
    }
    playController = engine::FindObjectOfType<IPlayController>();
    if (auto* pc = playController.Get())
        subscriptions.Add(pc->StartPlaying(), this,
                          &CameraSimplyFollower::PlayController_StartPlaying);
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get()) {
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &CameraSimplyFollower::SceneManager_SceneLoadComplete);
        subscriptions.Add(sm->SceneUnloadComplete(), this,
                          &CameraSimplyFollower::SceneManager_SceneUnloadComplete);
    }
    playerSystem = engine::FindObjectOfType<IPlayerSystem>();
    if (auto* ps = playerSystem.Get())
        subscriptions.Add(ps->RestoreComplete(), this,
                          &CameraSimplyFollower::PlayerSystem_RestoreComplete);
}

void CameraSimplyFollower::OnDisable() {
    // Dropping the subscriptions here keeps a later OnEnable from registering the handlers twice.
    subscriptions.Clear();
}

void CameraSimplyFollower::Start() {
    TakeReferencePose();
}

IBicycle* CameraSimplyFollower::CurrentBicycle() const {
    if (auto* rig = bicycle.Get()) return rig;
    auto* rider = player.Get();
    return rider ? rider->CurrentBicycle() : nullptr;
}

CameraState CameraSimplyFollower::StateAfterLoad() {
    // A revive goes on from the crash spot, so there is no pre-start orbit.
    return ResurectionState::IsResurrectionRequired ? CameraState::Playing : CameraState::Tutorial;
}

// The camera rotation, rider rotation and offset from the front sphere must come from the same
// moment, since UpdatePlaying applies the rider's later turn to all of them.
void CameraSimplyFollower::TakeReferencePose() {
    if (auto* cam = GetComponent<render::Camera>()) {
        // Starts at zero, so layers in neither list keep 0 and use the far plane.
        std::array<float, render::Camera::kLayerCount> distances{};
        for (int layer : kFarLayers) distances[layer] = kFarLayerDistance;
        for (int layer : kNearLayers) distances[layer] = kNearLayerDistance;
        cam->SetLayerCullDistances(distances);
    }
    rotationAtStart = transform()->rotation();
    if (auto* rider = player.Get())
        playerRotationAtStart = rider->RootObject()->transform()->rotation();
    if (auto* front = FrontWheelSphereTransform.Get())
        cameraRelativePositionAtStart = transform()->position() - front->position();
}

void CameraSimplyFollower::LateUpdate() {
    switch (state) {
        case CameraState::Tutorial:
            UpdateTutorial();
            break;
        case CameraState::Playing:
            UpdatePlaying();
            break;
        case CameraState::Die:
            UpdateDie();
            break;
        case CameraState::AfterTutorial:
        case CameraState::FinishAndBreak:
            // The finish orbit moves the camera itself.
            break;
    }
}

void CameraSimplyFollower::UpdateTutorial() {
    auto* rider = player.Get();
    if (!rider) return;
    // Grows without wrapping, which a rotation angle allows: from 140 degrees at 30 per second it
    // reaches 200 after two seconds.
    tutorialAngle += tutorialRotationSpeed * engine::Time::deltaTime();
    const Transform* riderTransform = rider->RootObject()->transform();
    const Vector3 riderUp = riderTransform->up();
    Vector3 v = riderTransform->forward() * tutorialCameraDistance;
    // Raised by tutorialCameraAngle above the rider's forward axis. A fixed turn about world
    // right would raise it only for a rider facing -z and sink it under the ground for one
    // facing +z, the way our tracks run; turning about the rider's own right axis raises it on
    // every heading.
    v = Quat::AngleAxis(-tutorialCameraAngle, riderTransform->right()) * v;
    // Circling about the rider's up after the raise keeps the height constant: 2.6 m at 20 degrees
    // stays about 0.89 m above the centre.
    v = Quat::AngleAxis(tutorialAngle, riderUp) * v;
    const Vector3 center = rider->Center();
    const Vector3 position = center + v;
    // Aims one metre above the centre; the pitch is then added about the view's own right axis, so
    // it tilts the same way all around the circle.
    const Quaternion look = Quat::LookRotation(center + Vec3::up - position, riderUp);
    const Quaternion pitched =
        Quat::AngleAxis(tutorialCameraPitchedAngle, look * Vec3::right) * look;
    transform()->SetPositionAndRotation(position, pitched);
}

void CameraSimplyFollower::UpdatePlaying() {
    // Following is off from a scene unload until the next restore completes, so the camera does
    // not use a reference pose from the previous track.
    if (!isFollowedOn) return;
    auto* rider = player.Get();
    auto* front = FrontWheelSphereTransform.Get();
    if (!rider || !front) return;
    const Vector3 f = front->position();
    // The rider's turn since the reference pose. While it is identity, the camera keeps its
    // original offset and rotation relative to the front sphere.
    const Quaternion p =
        rider->RootObject()->transform()->rotation() * Quat::Inverse(playerRotationAtStart);
    Vector3 o = p * cameraRelativePositionAtStart;
    if (auto* rear = RearWheelSphereTransform.Get()) {
        if (auto* rig = CurrentBicycle()) {
            // Swing about the bicycle's long axis with the displayed steering.
            const Vector3 a = f - rear->position();
            // Only the offset swings: a steering angle of 10 turns it by -10 degrees about the
            // rear-to-front line, while the view rotation below follows the heading alone.
            o = Quat::AngleAxis(-rig->SteeringRotationAngle(), a) * o;
        }
    }
    transform()->SetPositionAndRotation(f + o, p * rotationAtStart);
}

void CameraSimplyFollower::UpdateDie() {
    auto* rider = player.Get();
    if (!rider) return;
    const Transform* body = rider->CharacterDeformationRoot();
    if (!body) {
        // A rider that does not name its body yet: the current rig's deformation root is it.
        auto* rig = CurrentBicycle();
        body = rig ? rig->CharacterDeformationRoot() : nullptr;
    }
    if (!body) return;
    const Vector3 toBody = body->position() - transform()->position();
    // Closer than 0.1 mm there is no usable direction to look along, so the last rotation stays.
    if (Vec3::SqrMagnitude(toBody) < 1e-8f) return;
    const Quaternion look = Quat::LookRotation(toBody, Vec3::up);
    transform()->SetRotation(Quat::AngleAxis(kDiePitchAngle, look * Vec3::right) * look);
}

engine::Routine CameraSimplyFollower::FinishAnimation() {
    // Player_Finish tests this flag, so a second finish event does not start another orbit.
    isFinishAnimationStarted = true;
    // A scene unload leaves this true, and the loop below would then end before its first step on
    // the next track.
    isFinishAnimationFinished = false;
    co_await engine::WaitSeconds(kFinishOrbitDelay);

    // From here LateUpdate leaves the camera alone; during the delay the earlier state was still
    // moving it.
    state = CameraState::FinishAndBreak;
    auto* rider = player.Get();
    if (!rider) co_return;
    const Vector3 riderForward = rider->RootObject()->transform()->forward();
    // Dropping the height keeps radius and height independent of the slope; a rider pointing
    // straight up or down has no level heading, so world forward is used.
    Vector3 h = Vec3::Normalized({riderForward.x, 0.0f, riderForward.z});
    if (h == Vec3::zero) h = Vec3::forward;
    // For a rider heading along +z the start offset is (0, 1.25, -2.5).
    const Vector3 w = -h * kFinishOrbitDistance + Vector3(0.0f, kFinishOrbitHeight, 0.0f);
    SpawnFinishConfetti(rider->FrontWheelPosition() + Vector3(0.0f, 3.0f, 0.0f) +
                        riderForward * 3.0f);

    float t = 0.0f;
    while (!isFinishAnimationFinished) {
        // Read again after each wait, because the rider may be gone by the next frame.
        rider = player.Get();
        if (!rider) co_return;
        const float dt = engine::Time::deltaTime();
        const Vector3 centre = rider->FrontWheelPosition();
        const Vector3 target = centre + Quat::AngleAxis(t * -360.0f, Vec3::up) * w;
        // The target circles at about 2.04 m/s (2.5 m radius, 0.13 turns per second), so the 2.5
        // m/s limit lets the camera catch up when the rider stands still.
        const Vector3 position =
            Vec3::MoveTowards(transform()->position(), target, kFinishApproachSpeed * dt);
        transform()->SetPosition(position);
        const Vector3 look = centre + Vec3::up - position;
        if (Vec3::SqrMagnitude(look) > 1e-8f)
            transform()->SetRotation(Quat::LookRotation(look, Vec3::up));
        // Counts turns, not degrees: after two seconds it is 0.26, or -93.6 degrees, and a full
        // circle takes about 7.7 seconds.
        t += dt * kFinishOrbitTurnsPerSecond;
        co_await engine::NextFrame();
    }
}

void CameraSimplyFollower::SpawnFinishConfetti(Vector3 position) {
    if (finishConfettiFX.empty()) return;
    // Built under the camera so that it lands in the track scene and goes with it, then set free
    // with the template's own orientation.
    engine::GameObject* fx = engine::Prefabs::Instantiate(finishConfettiFX, transform());
    if (!fx) return;
    fx->transform()->SetParent(nullptr, false);
    // Has to follow the unparenting, which keeps local values and so would shift a world position
    // set earlier.
    fx->transform()->SetPosition(position);
    for (auto* particles : fx->GetComponentsInChildren<render::ParticleSystem>()) particles->Play();
}

void CameraSimplyFollower::Player_Die(void*, const PlayerDieArgs& e) {
    state = CameraState::Die;
    // The jump has the same length at 5 or 20 m/s, as only the direction of the velocity counts.
    // UpdateDie changes the rotation alone, so the camera stays at this spot.
    transform()->SetPosition(transform()->position() +
                             Vec3::Normalized(e.Velocity()) * kDieJumpDistance);
}

void CameraSimplyFollower::Player_Finish(void*, const FinishArgs&) {
    if (isFinishAnimationStarted) return;
    StartCoroutine(FinishAnimation());
}

// The speed notifications change nothing in the camera's framing.
void CameraSimplyFollower::Player_ReachVelocityHigh(void*) {}
void CameraSimplyFollower::Player_ReachVelocityLow(void*) {}

void CameraSimplyFollower::PlayController_StartPlaying(void*, const LevelArgs&) {
    // The state check keeps a start event from pulling the camera out of a crash or finish view.
    if (state == CameraState::Tutorial) state = CameraState::Playing;
}

void CameraSimplyFollower::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    state = StateAfterLoad();
}

void CameraSimplyFollower::SceneManager_SceneUnloadComplete(void*, const SceneLoadArgs&) {
    isFollowedOn = false;
    isFinishAnimationStarted = false;
    // Ends the orbit loop in FinishAnimation at its next check.
    isFinishAnimationFinished = true;
}

void CameraSimplyFollower::PlayerSystem_RestoreComplete(void*) {
    state = StateAfterLoad();
    // The restored rider may stand elsewhere with another heading, so the pose is taken anew
    // before following is switched on.
    TakeReferencePose();
    isFollowedOn = true;
}

}  // namespace fw
