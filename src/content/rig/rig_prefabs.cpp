#include "content/rig/rig_prefabs.h"

#include "content/rig/bicycle_builder.h"
#include "content/rig/mesh_parts.h"
#include "content/rig/rider_builder.h"
#include "feedback/decorations/blob_shadow.h"
#include "feedback/decorations/rotate_animation.h"
#include "feedback/decorations/wheel_spray.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/parallel_work.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefab.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "race/standing/character_crown.h"
#include "race/standing/crown.h"
#include "ride/bicycle/bicycle.h"
#include "ride/bicycle/bicycle_flash_element.h"
#include "ride/bicycle/front_wheel.h"
#include "ride/bicycle/pedal_rotator.h"
#include "ride/bicycle/player_bicycle_alive_components.h"
#include "ride/bicycle/player_bicycle_leader_crown.h"
#include "ride/bicycle/player_bicyle_body_alive.h"
#include "ride/bicycle/player_bicyle_center.h"
#include "ride/bicycle/player_bicyle_deformation_root.h"
#include "ride/bicycle/player_bicyle_die_body.h"
#include "ride/bicycle/player_bicyle_ragdoll_rigs.h"
#include "ride/bicycle/player_bicyle_spine_rigidbody.h"
#include "ride/bicycle/player_bicyle_vehicle_die.h"
#include "ride/bicycle/player_character_rotator.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace fw::content {

namespace {

// The leader crown's rocking: degrees a frame at the top of the wobble, and its pace (radians a
// second).
constexpr float kCrownRock = 0.4f;
constexpr float kCrownRockSpeed = 3.0f;

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using render::ParticleSystem;

RiderPose PoseFor(CycleId id) {
    return PoseOn(BicycleMeshesFor(id).geometry);
}

// The seated rider depends on the bicycle type alone: one shared mesh per type, made once, like
// the bicycle's parts (the flashes swap materials, not meshes).
std::map<CycleId, std::shared_ptr<render::Mesh>>& SeatedRiders() {
    static std::map<CycleId, std::shared_ptr<render::Mesh>> riders;
    return riders;
}

const Color kGold{1.0f, 0.78f, 0.12f, 1.0f};
const Color kRuby{0.85f, 0.10f, 0.20f, 1.0f};

// What a flashing part shows: a bright, nearly white glow that ignores the light.
const std::shared_ptr<render::Material>& FlashMaterial() {
    static const std::shared_ptr<render::Material> material = [] {
        auto m = render::Material::Create("BicycleFlash", {1.0f, 0.97f, 0.90f, 1.0f});
        m->vertexColors = false;
        m->lit = false;
        m->fog = false;
        return m;
    }();
    return material;
}

// A small golden crown: a band with five points and a stone in front.
std::shared_ptr<render::Mesh> CrownMesh() {
    static const std::shared_ptr<render::Mesh> mesh = [] {
        render::MeshBuilder b;
        b.Add(render::MeshBuilder::Cylinder(0.1f, 0.05f, 10), At({0, 0.025f, 0}), kGold);
        for (int i = 0; i < 5; ++i) {
            float a = glm::radians(72.0f * static_cast<float>(i));
            b.Add(render::MeshBuilder::Cone(0.025f, 0.07f, 5),
                  At({std::sin(a) * 0.085f, 0.05f, std::cos(a) * 0.085f}), kGold);
        }
        b.Add(render::MeshBuilder::Icosphere(0.018f, 0), At({0, 0.027f, 0.1f}), kRuby);
        return ShareRenderOnly(b.Build());
    }();
    return mesh;
}

// Every renderer below root flashes between its own material and the flash material.
void AddFlashElements(GameObject& root) {
    for (auto* r : root.GetComponentsInChildren<render::MeshRenderer>(true)) {
        auto* flash = r->gameObject()->AddComponent<BicycleFlashElement>();
        flash->NormalMaterials = {r->sharedMaterial()};
        flash->FlashMaterials = {FlashMaterial()};
    }
}

// The frame as a solid for a rig that is let go; off while the rig is carried.
void AddFrameCollider(GameObject& frame) {
    auto* filter = frame.GetComponent<render::MeshFilter>();
    if (!filter || !filter->mesh()) return;
    std::vector<int> triangles(filter->mesh()->Triangles().begin(),
                               filter->mesh()->Triangles().end());
    auto* collider = frame.AddComponent<physics::MeshCollider>();
    collider->SetConvex(true);
    collider->SetMesh(filter->mesh()->Vertices(), std::move(triangles));
    collider->SetEnabled(false);
}

}  // namespace

std::string BicyclePrefabName(CycleId id) {
    return "Bicycle/" + std::string(CycleIdName(id));
}

void BuildBicycleRig(GameObject& root, CycleId id, RigRole role) {
    // The rig's behaviours wake once the whole rig is built and its fields are set, also in a
    // scene that is already running.
    engine::AwakeSuspension wakeAtTheEnd;
    const bool player = role == RigRole::Player;
    const BicycleLook look = LookFor(id);
    const BicycleGeometry& g = BicycleMeshesFor(id).geometry;
    Transform* t = root.transform();

    GameObject* alive = GameObject::Create("AliveParts", t);
    alive->AddComponent<PlayerBicycleAliveComponents>();
    BuildBicycle(*alive, id);
    Transform* centre = alive->transform()->Find("Center");
    centre->SetParent(t, false);
    centre->gameObject()->AddComponent<PlayerBicyleCenter>();
    Transform* bar = alive->transform()->Find("Handlebar");
    Transform* crank = alive->transform()->Find("Crank");
    AddFrameCollider(*alive->transform()->Find("Frame")->gameObject());

    // The front-wheel danger sensor turns with the bars but not with the wheel.
    GameObject* sensor = GameObject::Create("FrontWheelSensor", bar);
    sensor->transform()->SetLocalPosition(g.frontAxle - g.headTop);
    auto* sensorVolume = sensor->AddComponent<physics::SphereCollider>();
    sensorVolume->SetRadius(look.frontRadius);
    sensorVolume->SetIsTrigger(true);
    sensor->AddComponent<FrontWheel>();

    // The rig is carried by the ride, not simulated, until it is let go at a crash; speculative
    // contacts keep a fast-moving kinematic body from skipping past triggers.
    auto* carried = root.AddComponent<physics::Rigidbody>();
    carried->SetIsKinematic(true);
    carried->SetCollisionDetectionMode(physics::CollisionDetectionMode::ContinuousSpeculative);
    carried->SetMass(14.0f);
    // What touches the rider or the bicycle: rivals, wrecks.
    auto* volume = root.AddComponent<physics::BoxCollider>();
    const float rearEnd = g.rearAxle.z - look.rearRadius;
    const float frontEnd = g.frontAxle.z + look.frontRadius;
    const float top = g.saddle.y + 0.9f;
    volume->SetCenter({0.0f, top * 0.5f, (rearEnd + frontEnd) * 0.5f});
    volume->SetSize({0.8f, top, frontEnd - rearEnd});
    volume->SetIsTrigger(true);

    RiderPose pose = PoseFor(id);
    std::shared_ptr<render::Mesh>& riderMesh = SeatedRiders()[id];
    if (!riderMesh) riderMesh = ShareRenderOnly(RiderMesh(pose));
    GameObject* rider = MeshObject("RiderAlive", riderMesh, t);
    rider->AddComponent<PlayerBicyleBodyAlive>();
    AddFlashElements(*alive);
    AddFlashElements(*rider);
    // Added after the flash elements: the crown is not part of the rider and does not flash.
    GameObject* crown = MeshObject("LeaderCrown", CrownMesh(), rider->transform());
    crown->transform()->SetLocalPosition(pose.head + Vector3{0.0f, 0.2f, -0.02f});
    crown->AddComponent<PlayerBicycleLeaderCrown>();
    crown->AddComponent<Crown>();
    // The turning crown also rocks a little from side to side.
    auto* rock = crown->AddComponent<RotateAnimation>();
    rock->offset = 0.0f;
    rock->amplitude = kCrownRock;
    rock->speed = kCrownRockSpeed;
    rider->AddComponent<CharacterCrown>()->leaderCrown = crown;
    crown->SetActive(false);

    GameObject* ragdoll = GameObject::Create("RiderRagdoll", t);
    BuildRiderRagdoll(*ragdoll, pose);
    ragdoll->AddComponent<PlayerBicyleDieBody>();
    ragdoll->AddComponent<PlayerBicyleRagdollRigs>();
    ragdoll->transform()->Find("Pelvis")->gameObject()->AddComponent<PlayerBicyleDeformationRoot>();
    ragdoll->transform()->Find("Torso")->gameObject()->AddComponent<PlayerBicyleSpineRigidbody>();
    // A player's ragdoll flies as soon as the crash shows it.
    if (player)
        for (auto* bone : ragdoll->GetComponentsInChildren<physics::Rigidbody>(true))
            bone->SetIsKinematic(false);
    ragdoll->SetActive(false);
    GameObject* falling = GameObject::Create("FallingBicycle", t);
    BuildFallingBicycle(*falling, id);
    falling->AddComponent<PlayerBicyleVehicleDie>();
    falling->SetActive(false);

    SetLayerBelow(root, RideLayers::kRig);
    SetLayerBelow(*ragdoll, RideLayers::kWreck);
    SetLayerBelow(*falling, RideLayers::kWreck);

    // Under every rig a soft shadow; behind the player's rear wheel the snow it throws up.
    BlobShadow::Attach(root, frontEnd - rearEnd + 0.5f, 0.8f, (rearEnd + frontEnd) * 0.5f);
    if (player) WheelSpray::Attach(root, {0.0f, 0.08f, g.rearAxle.z - look.rearRadius * 0.5f});

    if (player) {
        auto* pedals = crank->gameObject()->AddComponent<PedalRotator>();
        pedals->leftPedal = crank->Find("LeftPedal");
        pedals->rightPedal = crank->Find("RightPedal");
        rider->AddComponent<PlayerCharacterRotator>()->bicycleObject = &root;
    }

    auto* bicycle = root.AddComponent<Bicycle>();
    bicycle->bicycleType = id;
    bicycle->isPlayerBicycle = player;
    bicycle->steeringWheel = bar;
    bicycle->wheelFront = bar->Find("FrontWheel");
    bicycle->wheelRear = alive->transform()->Find("RearWheel");
    bicycle->wheelFrontR = look.frontRadius;
    bicycle->wheelRearR = look.rearRadius;
    bicycle->FindParts();
}

void PrepareRigMeshes(std::span<const CycleId> ids) {
    PrepareBicycleMeshes(ids);
    auto& riders = SeatedRiders();
    std::vector<CycleId> missing;
    for (CycleId id : ids)
        if (!riders.contains(id) && std::find(missing.begin(), missing.end(), id) == missing.end())
            missing.push_back(id);
    // The poses read the bicycle meshes made above; each rider goes into a slot of its own.
    auto built = engine::ParallelWork::Map(missing.size(), [&](std::size_t i) {
        return ShareRenderOnly(RiderMesh(PoseFor(missing[i])));
    });
    for (std::size_t i = 0; i < missing.size(); ++i) riders[missing[i]] = std::move(built[i]);
}

void BuildFallingBicycle(GameObject& root, CycleId id) {
    // Every track builds the player's thrown bicycle for each of the bicycles and the rivals'
    // wrecks: one shared mesh per bicycle type, made once, as the bicycle's parts are.
    static std::map<CycleId, std::shared_ptr<render::Mesh>> meshes;
    std::shared_ptr<render::Mesh>& mesh = meshes[id];
    if (!mesh) {
        mesh = ShareRenderOnly(BicycleAsOneMesh(id));
        // The thrown bicycle was the last mesh made from the type's parts; the frame stays
        // whole for the colliders of the rigs still to come.
        MarkBicycleRenderOnly(BicycleMeshesFor(id), false);
    }
    render::Aabb bounds = mesh->Bounds();
    MeshObject("Body", mesh, root.transform());
    auto* box = root.AddComponent<physics::BoxCollider>();
    box->SetCenter(bounds.Center());
    box->SetSize(bounds.Size());
    auto* body = root.AddComponent<physics::Rigidbody>();
    body->SetMass(14.0f);
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
    body->SetAngularDrag(0.3f);
}

void BuildConfetti(GameObject& root) {
    auto* p = root.AddComponent<ParticleSystem>();
    p->main.duration = 3.0f;
    p->main.looping = false;
    p->main.playOnAwake = false;
    p->main.startLifetime = {2.5f, 4.0f};
    p->main.startSpeed = {6.0f, 12.0f};
    p->main.startSize = {0.12f, 0.22f};
    p->main.startRotation = {0.0f, 360.0f};
    p->main.angularVelocity = {-360.0f, 360.0f};
    p->main.startColors = {{0.95f, 0.25f, 0.30f, 1}, {0.20f, 0.70f, 0.95f, 1},
                           {0.98f, 0.85f, 0.15f, 1}, {0.30f, 0.85f, 0.40f, 1},
                           {0.85f, 0.35f, 0.90f, 1}, {1.0f, 1.0f, 1.0f, 1}};
    p->main.gravity = {0.0f, -6.0f, 0.0f};
    p->main.drag = 0.9f;
    p->main.simulationSpace = render::SimulationSpace::World;
    p->main.maxParticles = 600;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {{0.0f, 250, 1, 0.01f}, {0.4f, 150, 1, 0.01f}};
    p->shape.shape = render::ParticleShape::Cone;
    p->shape.angle = 35.0f;
    p->shape.radius = 0.5f;
    // The cone opens along +z: turned to shoot upwards.
    root.transform()->SetLocalRotation(engine::Quat::Euler(-90, 0, 0));
    p->overLifetime.color = {{0.0f, {1, 1, 1, 1}}, {0.85f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    p->render.mesh = Share(render::MeshBuilder::Box({1.0f, 0.05f, 0.6f}));
    p->render.mode = render::ParticleRenderMode::Mesh;
}

void BuildSnow(GameObject& root) {
    auto* snow = root.AddComponent<ParticleSystem>();
    snow->main.simulationSpace = render::SimulationSpace::World;
    snow->main.startLifetime = {6.0f, 8.0f};
    snow->main.startSpeed = {0.0f, 0.3f};
    snow->main.startSize = {0.06f, 0.12f};
    snow->main.startColor = {1, 1, 1, 0.95f};
    snow->main.gravity = {0.15f, -1.4f, 0.0f};
    snow->main.drag = 0.1f;
    snow->main.maxParticles = 3000;
    snow->emission.rateOverTime = 380.0f;
    snow->shape.shape = render::ParticleShape::Box;
    snow->shape.box = {36.0f, 1.0f, 56.0f};
    snow->overLifetime.velocity = {0.3f, 0.0f, 0.1f};
    snow->overLifetime.color = {
        {0.0f, {1, 1, 1, 0}}, {0.08f, {1, 1, 1, 1}}, {0.9f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    snow->render.roundParticles = true;
}

void BuildSpeedLines(GameObject& root) {
    // Streaks flying past the camera from a ring ahead of it; the object sits in front of the
    // camera, facing it, so the lines come towards the viewer.
    auto* p = root.AddComponent<ParticleSystem>();
    p->main.simulationSpace = render::SimulationSpace::Local;
    p->main.startLifetime = {0.35f, 0.6f};
    p->main.startSpeed = {25.0f, 35.0f};
    p->main.startSize = {0.02f, 0.04f};
    p->main.startColor = {1, 1, 1, 0.6f};
    p->main.maxParticles = 300;
    p->emission.rateOverTime = 90.0f;
    p->shape.shape = render::ParticleShape::Cone;
    p->shape.radius = 3.0f;
    p->shape.angle = 0.0f;
    p->overLifetime.color = {{0.0f, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    p->render.mode = render::ParticleRenderMode::StretchedBillboard;
    p->render.lengthScale = 4.0f;
    p->render.velocityScale = 0.05f;
}

void RegisterRigPrefabs() {
    using engine::Prefabs;
    for (CycleId id : AllCycleIds())
        Prefabs::Register(BicyclePrefabName(id),
                          [id](GameObject& root) { BuildBicycleRig(root, id, RigRole::Display); });
    Prefabs::Register(kRiderPrefab, [](GameObject& root) {
        MeshObject("Rider", Share(RiderMesh(PoseFor(CycleId::Default))), root.transform());
    });
    Prefabs::Register(kRiderRagdollPrefab,
                      [](GameObject& root) { BuildRiderRagdoll(root, PoseFor(CycleId::Default)); });
    Prefabs::Register(kFallingBicyclePrefab,
                      [](GameObject& root) { BuildFallingBicycle(root, CycleId::Default); });
    Prefabs::Register(kConfettiPrefab, BuildConfetti);
    Prefabs::Register(kSnowPrefab, BuildSnow);
    Prefabs::Register(kSpeedLinesPrefab, BuildSpeedLines);
}

}  // namespace fw::content
