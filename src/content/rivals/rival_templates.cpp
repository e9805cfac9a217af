#include "content/rivals/rival_templates.h"

#include "content/rig/bicycle_builder.h"
#include "content/rig/mesh_parts.h"
#include "content/rig/rider_builder.h"
#include "content/rig/rig_prefabs.h"
#include "content/rivals/ragdoll_outfits.h"
#include "contracts/game/layers_and_tags.h"
#include "feedback/decorations/blob_shadow.h"
#include "feedback/decorations/camera_clearance.h"
#include "feedback/decorations/spray_wheel.h"
#include "feedback/decorations/title_rotator.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefab.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/sprite_billboard.h"
#include "platform/transform.h"
#include "race/rivals/enemy_bicycle.h"
#include "race/rivals/new_enemy.h"
#include "ride/bicycle/body_skin_selector.h"
#include "ride/bicycle/ragdoll_controller.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace fw::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The path line is the ride sphere's centre, 0.5 m above the ground; the path mover puts the
// rider 0.35 m below it, so the wheels stand this much lower still.
constexpr float kGroundBelowRider = 0.15f;  // metres
// Mass-normalised kinetic energy (m²/s²) below which a thrown wreck or body may fall asleep
// once it lies still: about a third of a metre per second.
constexpr float kWreckSleepThreshold = 0.05f;
// The name tag floats this high above the ground, over the rider's helmet.
constexpr float kNameTagHeight = 2.3f;          // metres
constexpr float kNameHeight = 0.4f;             // metres, the nickname picture
const engine::Vector2 kFlagSize{0.33f, 0.22f};  // metres
// Further than this the name tag grows with the distance (up to kNameMaxGrowth times), keeping
// the size it has on screen here.
constexpr float kNameReadableWithin = 10.0f;  // metres
constexpr float kNameMaxGrowth = 4.0f;
// Beyond this a rival's bicycle is a few pixels: its wheels are plain rings and the crank, the
// pedals and the bars are left out (a field of rivals ahead is most of a frame's triangles).
constexpr float kRivalDetailDistance = 40.0f;  // metres
// Beyond this only a rival's name tag shows where it rides (it stays readable far ahead).
constexpr float kRivalBodyDistance = 120.0f;  // metres
const Color kFarTyre{0.10f, 0.10f, 0.11f, 1.0f};

// A look the player's bicycles do not have: a bicycle type's shape in the rival's own paint.
struct RivalLook {
    const char* name;
    VehicleType type;
    CycleId shape;
    Color paint;
    Color accent;
};

constexpr Color Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

const RivalLook kLooks[] = {
    {"Rival/GorodRoadster", VehicleType::Gorod, CycleId::Old_Cycle_03, Rgb(0.55f, 0.08f, 0.10f),
     Rgb(0.92f, 0.88f, 0.75f)},
    {"Rival/GorodCommuter", VehicleType::Gorod, CycleId::Noramal_cycle_4, Rgb(0.20f, 0.55f, 0.60f),
     Rgb(0.95f, 0.95f, 0.90f)},
    {"Rival/BmxLime", VehicleType::BMX, CycleId::V2_BMX, Rgb(0.55f, 0.85f, 0.15f),
     Rgb(0.10f, 0.10f, 0.12f)},
    {"Rival/BmxChrome", VehicleType::BMX, CycleId::V2_BMX, Rgb(0.80f, 0.82f, 0.86f),
     Rgb(0.95f, 0.20f, 0.25f)},
    {"Rival/KrutoyMountain", VehicleType::Krutoy, CycleId::Noramal_cycle_12,
     Rgb(0.95f, 0.95f, 0.95f), Rgb(0.10f, 0.35f, 0.90f)},
    {"Rival/KrutoyFat", VehicleType::Krutoy, CycleId::Noramal_cycle_3, Rgb(0.95f, 0.50f, 0.05f),
     Rgb(0.10f, 0.10f, 0.10f)},
};
constexpr int kLookCount = static_cast<int>(std::size(kLooks));

// The three outfits, in BodyType order; none wears the player's blue jacket.
const RiderColors kOutfits[] = {
    // Casual: a green jacket, jeans, a red helmet.
    {Rgb(0.25f, 0.50f, 0.20f), Rgb(0.20f, 0.28f, 0.50f), Rgb(0.85f, 0.15f, 0.12f)},
    // Skate: a red hoodie, black trousers, a black helmet.
    {Rgb(0.80f, 0.12f, 0.15f), Rgb(0.08f, 0.08f, 0.10f), Rgb(0.12f, 0.12f, 0.14f)},
    // Tennis: all in white with a lime helmet.
    {Rgb(0.95f, 0.95f, 0.93f), Rgb(0.90f, 0.90f, 0.88f), Rgb(0.70f, 0.90f, 0.15f)},
};

BicycleLook LookOf(const RivalLook& rival) {
    BicycleLook look = LookFor(rival.shape);
    look.paint = rival.paint;
    look.accent = rival.accent;
    return look;
}

// Built once per template and shared by all its copies.
const BicycleMeshes& MeshesOf(int index) {
    static std::map<int, BicycleMeshes> cache;
    auto it = cache.find(index);
    if (it == cache.end()) {
        it = cache.emplace(index, BuildBicycleMeshes(LookOf(kLooks[index]))).first;
        // A rival's bicycle is only drawn: its colliders are boxes, its far parts read bounds.
        MarkBicycleRenderOnly(it->second, true);
    }
    return it->second;
}

const std::shared_ptr<render::Mesh>& RiderMeshOf(int index, int outfit) {
    static std::map<std::pair<int, int>, std::shared_ptr<render::Mesh>> cache;
    auto& mesh = cache[{index, outfit}];
    if (!mesh)
        mesh = ShareRenderOnly(RiderMesh(PoseOn(MeshesOf(index).geometry), kOutfits[outfit]));
    return mesh;
}

// The far version of a rival's part: a coarse tyre for a wheel, nothing for the small parts.
std::shared_ptr<render::Mesh> FarPart(const std::string& part,
                                      const std::shared_ptr<render::Mesh>& near) {
    static std::map<const render::Mesh*, std::shared_ptr<render::Mesh>> wheels;
    static const auto nothing = std::make_shared<render::Mesh>();
    if (part != "FrontWheel" && part != "RearWheel") return nothing;
    auto& far = wheels[near.get()];
    if (!far) {
        // The wheel stands in the yz plane, its axle along x.
        const float outer = near->Bounds().Extents().y;
        constexpr float tyre = 0.04f;
        render::MeshBuilder b;
        b.Add(render::MeshBuilder::Torus(outer - tyre, tyre, 8, 3), At({0, 0, 0}, {0, 0, 90}),
              kFarTyre);
        far = ShareRenderOnly(b.Build());
    }
    return far;
}

void AddFarParts(GameObject& bike) {
    static const std::array<const char*, 6> kParts{"FrontWheel", "RearWheel",  "Crank",
                                                   "LeftPedal",  "RightPedal", "Handlebar"};
    static const auto nothing = std::make_shared<render::Mesh>();
    for (render::MeshFilter* filter : bike.GetComponentsInChildren<render::MeshFilter>(true)) {
        const std::string& name = filter->gameObject()->name();
        std::shared_ptr<render::Mesh> near = filter->sharedMesh();
        if (!near) continue;
        if (std::find(kParts.begin(), kParts.end(), name) != kParts.end())
            filter->SetLods({near, FarPart(name, near), nothing},
                            {kRivalDetailDistance, kRivalBodyDistance});
        else
            filter->SetLods({near, nothing}, {kRivalBodyDistance});
    }
}

GameObject* Child(const char* name, Transform* parent, Vector3 local = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go;
}

}  // namespace

const std::vector<RivalTemplate>& RivalTemplates() {
    static const std::vector<RivalTemplate> templates = [] {
        std::vector<RivalTemplate> out;
        for (const RivalLook& look : kLooks) out.push_back({look.name, look.type});
        return out;
    }();
    return templates;
}

std::vector<std::string> RivalTemplateNames() {
    std::vector<std::string> names;
    for (const RivalTemplate& t : RivalTemplates()) names.push_back(t.name);
    return names;
}

void BuildRival(GameObject& root, int index) {
    if (index < 0 || index >= kLookCount) index = 0;
    // The behaviours wake once the whole rival is built, also in a running scene: the rider
    // draws its name and outfit then.
    engine::AwakeSuspension wakeAtTheEnd;
    const RivalLook& look = kLooks[index];
    const BicycleMeshes& meshes = MeshesOf(index);
    const BicycleGeometry& g = meshes.geometry;
    const BicycleLook shape = LookOf(look);

    GameObject* rider = Child("Rider", root.transform());
    auto* enemy = rider->AddComponent<NewEnemy>();

    // The front wheel stands right under the path line, as the player's does under its sphere.
    GameObject* bike =
        Child("Bicycle", rider->transform(), {0.0f, -kGroundBelowRider, -g.frontAxle.z});
    BuildBicycle(*bike, meshes);
    const float rearEnd = g.rearAxle.z - shape.rearRadius;
    const float frontEnd = g.frontAxle.z + shape.frontRadius;
    const float top = g.saddle.y + 0.9f;
    auto* trigger = bike->AddComponent<physics::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetCenter({0.0f, top * 0.5f, (rearEnd + frontEnd) * 0.5f});
    trigger->SetSize({0.9f, top, frontEnd - rearEnd});
    auto* solid = bike->AddComponent<physics::BoxCollider>();
    solid->SetCenter({0.0f, top * 0.5f, (rearEnd + frontEnd) * 0.5f});
    solid->SetSize({0.4f, top * 0.9f, (frontEnd - rearEnd) * 0.9f});
    // Moved by the path mover, not simulated; speculative contacts keep the fast rig from
    // passing the trigger between two steps.
    auto* body = bike->AddComponent<physics::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetCollisionDetectionMode(physics::CollisionDetectionMode::ContinuousSpeculative);
    auto* bicycle = bike->AddComponent<EnemyBicycle>();
    bicycle->enemySystem = rider;
    bicycle->frontWheel = bike->transform()->Find("Handlebar")->Find("FrontWheel");
    bicycle->rearWheel = bike->transform()->Find("RearWheel");
    bicycle->wheelRadius = shape.rearRadius;

    GameObject* outfits = Child("Outfits", bike->transform());
    auto* selector = outfits->AddComponent<BodySkinSelector>();
    GameObject* skins[3];
    const char* outfitNames[] = {"Casual", "Skate", "Tennis"};
    for (int o = 0; o < 3; ++o)
        skins[o] = MeshObject(outfitNames[o], RiderMeshOf(index, o), outfits->transform());
    BlobShadow::Attach(*bike, frontEnd - rearEnd + 0.5f, 0.8f, (rearEnd + frontEnd) * 0.5f);
    // Its snow comes from the track's one rival spray, as the player's does from its own.
    SprayWheel::Attach(*bike, {0.0f, 0.08f, g.rearAxle.z - shape.rearRadius * 0.5f});
    AddFarParts(*bike);
    selector->skinCasual = skins[0];
    selector->skinSkate = skins[1];
    selector->skinTennis = skins[2];

    // The pelvis of the ragdoll that replaces the rider, as the ragdoll builder places it.
    GameObject* hips = Child("Body", bike->transform());
    for (const RagdollBone& bone : RagdollBones(PoseOn(g)))
        if (bone.name == "Pelvis") {
            const Vector3 d = bone.to - bone.from;
            hips->transform()->SetLocalPosition((bone.from + bone.to) * 0.5f);
            hips->transform()->SetLocalRotation(
                engine::Quat::FromToRotation({0, 1, 0}, d / glm::length(d)));
        }
    SetLayerBelow(*bike, RideLayers::kRival);

    GameObject* tag =
        Child("NameTag", rider->transform(), {0.0f, kNameTagHeight - kGroundBelowRider, 0.0f});
    // The plate turns to read from the camera, so the flag stays left of the name.
    tag->AddComponent<TitleRotator>();
    GameObject* label = Child("Name", tag->transform());
    auto* picture = label->AddComponent<render::SpriteBillboard>();
    picture->fog = false;
    GameObject* flagObject = Child("Flag", tag->transform());
    auto* flag = flagObject->AddComponent<render::SpriteBillboard>();
    flag->size = kFlagSize;
    // The flag's place is the label's left end: the picture hangs left of it.
    flag->pivot = {1.0f, 0.5f};
    flag->fog = false;
    // A rival's name stays readable as far ahead as a player looks for the next one to hit.
    for (render::SpriteBillboard* sprite : {picture, flag}) {
        sprite->growBeyond = kNameReadableWithin;
        sprite->maxGrowth = kNameMaxGrowth;
    }

    enemy->vehicleType = look.type;
    enemy->bicycleGameobject = bike;
    enemy->nameTransform = tag->transform();
    enemy->bodyTransform = hips->transform();
    enemy->bicycleCenter = bike->transform()->Find("Center");
    enemy->nameLabel = picture;
    enemy->nameLabelHeight = kNameHeight;
    enemy->nameImage = flag;
    enemy->bodySkinSelectorGameobject = outfits;
}

void BuildRivalWreck(GameObject& root, VehicleType type) {
    BuildFallingBicycle(root, type == VehicleType::BMX ? CycleId::V2_BMX : CycleId::Old_Cycle_03);
    SetLayerBelow(root, RideLayers::kWreck);
    if (auto* body = root.GetComponent<physics::Rigidbody>()) {
        body->SetIsKinematic(true);
        body->SetSleepThreshold(kWreckSleepThreshold);
    }
    // Thrown up in front of the player, it would hide the course as it flies past the camera.
    root.AddComponent<CameraClearance>();
}

// Bone meshes and tints in the three outfits, built once and shared by every pooled body (the
// meshes of a bone that only its tint dresses are equal, so the GPU holds and draws them as one).
const std::vector<RagdollOutfits::Bone>& RagdollOutfitMeshes() {
    static const auto meshes = [] {
        std::vector<RagdollOutfits::Bone> bones;
        for (const RagdollBone& bone : RagdollBones(PoseOn(MeshesOf(0).geometry))) {
            RagdollOutfits::Bone& outfits = bones.emplace_back();
            for (std::size_t o = 0; o < outfits.outfits.size(); ++o) {
                outfits.outfits[o] = ShareRenderOnly(RagdollBoneMesh(bone, kOutfits[o]));
                outfits.tints[o] = RagdollBoneTint(bone, kOutfits[o]);
            }
        }
        return bones;
    }();
    return meshes;
}

void BuildRivalRagdoll(GameObject& root) {
    engine::AwakeSuspension wakeAtTheEnd;  // the body's parts wake together
    const RiderPose pose = PoseOn(MeshesOf(0).geometry);
    // The path mover places a thrown body by its pelvis: the other bones hang below it.
    BuildRiderRagdoll(root, pose, kOutfits[0], RagdollHierarchy::Skeleton);
    // The pool dresses the body in the knocked-off rider's outfit, bone by bone.
    auto* outfits = root.AddComponent<RagdollOutfits>();
    const auto& meshes = RagdollOutfitMeshes();
    const std::vector<RagdollBone> bones = RagdollBones(pose);
    const auto filters = root.GetComponentsInChildren<render::MeshFilter>(true);
    for (std::size_t i = 0; i < bones.size() && i < meshes.size(); ++i)
        for (render::MeshFilter* filter : filters)
            if (filter->gameObject()->name() == bones[i].name)
                outfits->bones.push_back({filter, meshes[i].outfits, meshes[i].tints});
    auto* ragdoll = root.AddComponent<RagdollController>();
    ragdoll->body = root.transform()->Find("Pelvis");
    SetLayerBelow(root, RideLayers::kWreck);
    // A thrown body comes to rest and sleeps, so that the bodies lying on the slope cost the
    // physics step nothing. Only the trunk and the head sweep against the ground: the limbs
    // hang on them by their joints, and sweeping every thin limb of every body lying on the
    // slope would be most of the physics step.
    for (auto* part : root.GetComponentsInChildren<physics::Rigidbody>(true)) {
        part->SetSleepThreshold(kWreckSleepThreshold);
        const std::string& bone = part->gameObject()->name();
        if (bone != "Pelvis" && bone != "Torso" && bone != "Head")
            part->SetCollisionDetectionMode(physics::CollisionDetectionMode::Discrete);
    }
    root.AddComponent<CameraClearance>();
}

void RegisterRivalTemplates() {
    for (int i = 0; i < kLookCount; ++i)
        engine::Prefabs::Register(kLooks[i].name, [i](GameObject& root) { BuildRival(root, i); });
}

}  // namespace fw::content
