#include "content/player_rig/player_rig.h"
#include "content/rig/mesh_parts.h"

#include "content/player_rig/ride_layers.h"
#include "content/rig/bicycle_builder.h"
#include "content/rig/rider_builder.h"
#include "content/rig/rig_prefabs.h"
#include "content/track/track_layout.h"
#include "content/track/track_scene_builder.h"
#include "contracts/game/layers_and_tags.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/ride/i_bicycle.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/transform.h"
#include "race/recovery/die_player_pool.h"
#include "race/recovery/player_stuck_system.h"
#include "race/recovery/player_system.h"
#include "race/recovery/resurection_system.h"
#include "ride/bicycle/ragdoll_controller.h"
#include "ride/camera/camera_simply_follower.h"
#include "ride/camera/snow_fx_follower.h"
#include "ride/camera/warp_effect.h"
#include "ride/input/input_handler_mobile.h"
#include "ride/input/input_handler_system.h"
#include "ride/player/player.h"
#include "ride/sphere/rear_sphere.h"
#include "ride/sphere/sphere_controller.h"

#include <cmath>
#include <string>

namespace fw::content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace Quat = engine::Quat;

// How far ahead of the camera the speed lines are born.
constexpr float kSpeedLinesAhead = 18.0f;

GameObject* Make(const char* name, Transform* parent, int layer) {
    GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    go->SetLayer(layer);
    return go;
}

GameObject* BuildSphere(Transform* root, const TrackTuning& tuning, float slopeCos) {
    namespace B = PlayerSphereBody;
    GameObject* go = Make(kPlayerSphereName, root, RideLayers::kPlayerSphere);
    go->SetTag(TrackTags::kPlayer);
    go->transform()->SetLocalPosition({0.0f, B::kRadius / slopeCos + B::kStartClearance, 0.0f});

    auto* collider = go->AddComponent<physics::SphereCollider>();
    collider->SetRadius(B::kRadius);
    physics::PhysicMaterial material;
    material.dynamicFriction = B::kFriction;
    material.staticFriction = B::kFriction;
    // Landings must not bounce, whatever the ground's own material says.
    material.bounciness = 0.0f;
    material.bounceCombine = physics::PhysicMaterialCombine::Minimum;
    collider->SetMaterial(material);

    auto* body = go->AddComponent<physics::Rigidbody>();
    body->SetMass(B::kMass);
    body->SetAngularDrag(B::kAngularDrag);
    body->SetMaxAngularVelocity(B::kMaxAngularVelocity);
    body->SetInterpolation(physics::RigidbodyInterpolation::Interpolate);
    body->SetCollisionDetectionMode(physics::CollisionDetectionMode::ContinuousDynamic);
    // Waits for the start of play.
    body->SetIsKinematic(true);

    auto* sphere = go->AddComponent<SphereController>();
    sphere->VelocityLimit = tuning.velocityLimit;
    sphere->VelocityDangerMagnitude = tuning.velocityDangerMagnitude;
    sphere->FinishType = tuning.finishType == TrackFinishType::BonusRuler
                             ? PlayerFinishType::BonusRuler
                             : PlayerFinishType::FinishZone;
    return go;
}

// How steeply the ground falls towards a point along a heading, over the rear sphere's distance.
float GroundSlopeDegrees(const TrackLayout& layout, Vector3 at, float yawDegrees) {
    const float yaw = yawDegrees * engine::Mathf::Deg2Rad;
    const Vector3 back(-std::sin(yaw) * kRearFollowDistance, 0.0f,
                       -std::cos(yaw) * kRearFollowDistance);
    const float here = layout.terrain.SurfaceHeight(at.x, at.z);
    const float behind = layout.terrain.SurfaceHeight(at.x + back.x, at.z + back.z);
    return std::atan2(behind - here, kRearFollowDistance) * engine::Mathf::Rad2Deg;
}

// The recovery services of the track: the crash position for a revive, the stuck detector and
// the spare ragdoll and wreck bicycle, parked far above the track.
void BuildRecovery() {
    GameObject* recovery = Make("PlayerRecovery", nullptr, 0);
    recovery->AddComponent<ResurectionSystem>();
    recovery->AddComponent<PlayerStuckSystem>();

    GameObject* poolObject = Make("DiePlayerPool", nullptr, RideLayers::kWreck);
    auto* pool = poolObject->AddComponent<DiePlayerPool>();
    GameObject* ragdoll = Make("SpareRagdoll", poolObject->transform(), RideLayers::kWreck);
    BuildRiderRagdoll(*ragdoll, PoseOn(GeometryFor(LookFor(CycleId::Default))));
    SetLayerBelow(*ragdoll, RideLayers::kWreck);
    pool->body = ragdoll->AddComponent<RagdollController>();
    GameObject* wreck = Make("SpareWreck", poolObject->transform(), RideLayers::kWreck);
    BuildFallingBicycle(*wreck, CycleId::Default);
    SetLayerBelow(*wreck, RideLayers::kWreck);
    pool->vehicle = wreck->GetComponent<physics::Rigidbody>();
    const Vector3 parked = pool->poolPosition;
    poolObject->transform()->SetPosition(parked);
    if (auto* body = pool->vehicle.Get()) body->SetIsKinematic(true);
}

// The chase camera on the track's camera, with the speed lines in front of it.
void HookCamera(GameObject& camera, const PlayerRigObjects& rig) {
    auto* follower = camera.AddComponent<CameraSimplyFollower>();
    follower->FrontWheelSphereTransform = rig.sphere->transform();
    follower->RearWheelSphereTransform = rig.rearSphere->transform();
    follower->player = rig.player->GetComponent<Player>();
    follower->finishConfettiFX = kConfettiPrefab;

    auto* warp = camera.AddComponent<WarpEffect>();
    warp->trackSphere = rig.sphere->GetComponent<SphereController>();
    // The lines are born on a ring ahead of the camera and fly past it.
    GameObject* lines = Make("WarpDefault", camera.transform(), 0);
    BuildSpeedLines(*lines);
    lines->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, kSpeedLinesAhead));
    lines->transform()->SetLocalRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    lines->SetActive(false);
    warp->WarpDefault = lines;
    engine::Ref<GameObject>* stages[] = {&warp->WarpStage1, &warp->WarpStage2, &warp->WarpStage3};
    int n = 1;
    for (engine::Ref<GameObject>* stage : stages) {
        GameObject* go = Make(("WarpStage" + std::to_string(n++)).c_str(), camera.transform(), 0);
        go->SetActive(false);
        *stage = go;
    }
}

// Falling snow that keeps ahead of the rider, on the wintry tracks.
void BuildSnowEffect(const PlayerRigObjects& rig) {
    GameObject* snow = Make("SnowFX", nullptr, 0);
    BuildSnow(*snow);
    auto* follower = snow->AddComponent<SnowFXFollower>();
    follower->player = rig.player->GetComponent<Player>();
    snow->transform()->SetPosition(
        rig.player->transform()->position() +
        Vector3(0.0f, follower->UpperDistance, follower->ForwardDistance));
}

}  // namespace

PlayerRigObjects BuildPlayerRig(Transform* parent, const TrackTuning& tuning, float slopeDegrees,
                                CycleId current) {
    PlayerRigObjects out;
    out.root = Make(kPlayerRigName, parent, RideLayers::kRig);
    out.root->AddComponent<PlayerSystem>();
    Transform* root = out.root->transform();

    const float slope = slopeDegrees * engine::Mathf::Deg2Rad;
    // Down the slope along the rig's forward axis.
    const Vector3 downhill(0.0f, -std::sin(slope), std::cos(slope));
    out.sphere = BuildSphere(root, tuning, std::cos(slope));

    out.rearSphere = Make(kRearSphereName, root, RideLayers::kPlayerSphere);
    out.rearSphere->transform()->SetLocalPosition(out.sphere->transform()->localPosition() -
                                                  downhill * kRearFollowDistance);
    auto* rear = out.rearSphere->AddComponent<RearSphere>();
    rear->FollowDistance = kRearFollowDistance;
    rear->TargetSphereController = out.sphere->GetComponent<SphereController>();

    // The rider's origin is the front wheel's contact with the ground, right under the sphere,
    // and it leans with the slope like the line from the rear sphere to the ride sphere.
    out.player = Make(kPlayerName, root, RideLayers::kRig);
    out.player->transform()->SetLocalRotation(Quat::LookRotation(downhill, engine::Vec3::up));
    auto* rider = out.player->AddComponent<Player>();
    PrepareRigMeshes(AllCycleIds());
    for (CycleId id : AllCycleIds()) {
        GameObject* bicycle =
            GameObject::Create(std::string(CycleIdName(id)), out.player->transform());
        // Built below the rider, so that it finds its rider and ride sphere when enabled; it puts
        // itself on the rig's layers (carried parts on 10, what falls after a crash on 14).
        BuildBicycleRig(*bicycle, id, RigRole::Player);
        // Every bicycle's front wheel stands where the sphere touches the ground.
        const BicycleGeometry geometry = GeometryFor(LookFor(id));
        bicycle->transform()->SetLocalPosition({0.0f, 0.0f, -geometry.frontAxle.z});
        bicycle->SetActive(id == current);
        out.bicycles.push_back(bicycle);
        IBicycle* rig = bicycle->GetComponent<IBicycle>();
        rider->bicycles.emplace_back(rig);
        if (id == current) rider->bicycle = rig;
    }
    return out;
}

PlayerRigObjects DecorateTrackWithPlayerRig(const TrackLayout& layout, TrackSceneObjects& track) {
    ConfigureRideLayers();

    // The touch producer: the mouse is the finger on the desktop, as on the phone.
    GameObject* input = Make("InputHandler", nullptr, 0);
    input->AddComponent<InputHandlerSystem>();
    input->AddComponent<InputHandlerMobile>();

    const Marker& start = layout.playerStart;
    // The rider starts on the catalogue's current bicycle; SelectBicycle changes it later.
    const auto* catalogue = engine::FindObjectOfType<IBicyclesDictionary>();
    const CycleId current =
        catalogue ? catalogue->GetCurrentBicycle().BicycleType : CycleId::Default;
    PlayerRigObjects rig = BuildPlayerRig(
        nullptr, layout.tuning, GroundSlopeDegrees(layout, start.position, start.yaw), current);
    rig.root->transform()->SetPositionAndRotation(start.position,
                                                  Quat::Euler(0.0f, start.yaw, 0.0f));
    BuildRecovery();
    if (track.camera) HookCamera(*track.camera, rig);
    if (layout.palette.snowCaps) BuildSnowEffect(rig);
    return rig;
}

void RegisterPlayerRig() {
    // The confetti of the finish and the bicycle templates are instantiated by name.
    RegisterRigPrefabs();
    TrackSceneBuilder::AddDecorator(
        [](engine::Scene&, const TrackLayout& layout, TrackSceneObjects& track) {
            DecorateTrackWithPlayerRig(layout, track);
        });
}

}  // namespace fw::content
