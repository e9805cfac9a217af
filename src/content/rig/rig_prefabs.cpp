#include "content/rig/rig_prefabs.h"

#include "content/rig/bicycle_builder.h"
#include "content/rig/mesh_parts.h"
#include "content/rig/rider_builder.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefab.h"
#include "platform/render/particle_system.h"

namespace fw::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using render::ParticleSystem;

RiderPose PoseFor(CycleId id) {
    return PoseOn(BicycleMeshesFor(id).geometry);
}

}  // namespace

std::string BicyclePrefabName(CycleId id) {
    return "Bicycle/" + std::string(CycleIdName(id));
}

void BuildBicycleRig(GameObject& root, CycleId id) {
    BuildBicycle(root, id);
    // The rig is carried by the ride, not simulated, until it is let go at a crash; speculative
    // contacts keep a fast-moving kinematic body from skipping past triggers.
    auto* carried = root.AddComponent<physics::Rigidbody>();
    carried->SetIsKinematic(true);
    carried->SetCollisionDetectionMode(physics::CollisionDetectionMode::ContinuousSpeculative);
    carried->SetMass(14.0f);
    RiderPose pose = PoseFor(id);
    MeshObject("RiderAlive", Share(RiderMesh(pose)), root.transform());
    GameObject* ragdoll = GameObject::Create("RiderRagdoll", root.transform());
    BuildRiderRagdoll(*ragdoll, pose);
    ragdoll->SetActive(false);
    GameObject* falling = GameObject::Create("FallingBicycle", root.transform());
    BuildFallingBicycle(*falling, id);
    falling->SetActive(false);
}

void BuildFallingBicycle(GameObject& root, CycleId id) {
    auto mesh = Share(BicycleAsOneMesh(id));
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
                          [id](GameObject& root) { BuildBicycleRig(root, id); });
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
