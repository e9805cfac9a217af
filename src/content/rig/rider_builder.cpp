/*
 * Poses a rider from a bicycle's measurements and builds either one live mesh or a jointed ragdoll
 * from that pose. PoseOn gives the joint positions, which RiderMesh draws directly and
 * RagdollBones turns into named segments. BuildRiderRagdoll makes an object, collider and body for
 * each segment and joins it to its parent, so parents must come first in the list. Bone names
 * steer the mesh, tint, collider and joint choices, so renaming a bone means changing those tests
 * too. Ragdoll meshes are shared through a cache that lasts between calls.
 */
#include "content/rig/rider_builder.h"

#include "content/rig/mesh_parts.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace fw::content {

namespace {

using engine::Color;
using engine::Vector3;
using render::MeshBuilder;
namespace Quat = engine::Quat;

constexpr float kThigh = 0.45f, kShin = 0.45f;
constexpr float kUpperArm = 0.29f, kForearm = 0.27f;
constexpr float kSpine = 0.48f;
const Color kSkin{0.93f, 0.76f, 0.62f, 1.0f};
const Color kGlove{0.12f, 0.12f, 0.14f, 1.0f};
const Color kVisor{0.15f, 0.20f, 0.30f, 1.0f};
// A ragdoll bone's own colour before its renderer's tint dresses it.
const Color kUndyed{1.0f, 1.0f, 1.0f, 1.0f};

// The middle joint of a two-bone limb from a to c, bending towards bend. An out-of-reach end
// stretches the limb straight.
Vector3 MiddleJoint(Vector3 a, Vector3 c, float l1, float l2, Vector3 bend) {
    Vector3 d = c - a;
    float dist = glm::length(d);
    // With both ends in one place there is no direction to work from, so the joint goes one upper
    // bone length along bend.
    if (dist < 1e-4f) return a + glm::normalize(bend) * l1;
    Vector3 dir = d / dist;
    // Keeps the two lengths and the reach a real triangle, and the reach above zero for the
    // division below. With two 0.45 bones it stays within 0.001 to 0.899, so an end 1.2 away puts
    // the joint about 0.45 along the line and the second segment is drawn longer than its bone.
    float reach = std::clamp(dist, std::abs(l1 - l2) + 1e-3f, l1 + l2 - 1e-3f);
    // Law of cosines: x is how far along the line from a the joint lies, h how far it stands off
    // that line. Two 0.45 bones with a reach of 0.6 give x = 0.3 and h of about 0.335.
    float x = (l1 * l1 - l2 * l2 + reach * reach) / (2.0f * reach);
    float h = std::sqrt(std::max(0.0f, l1 * l1 - x * x));
    // Only the part of bend at right angles to the limb counts. If bend runs along the limb
    // nothing is left to normalize, so +z stands in.
    Vector3 perp = bend - dir * glm::dot(bend, dir);
    if (glm::length(perp) < 1e-4f) perp = {0, 0, 1};
    return a + dir * x + glm::normalize(perp) * h;
}

}  // namespace

// Fixes the trunk first, then the hands and feet on the bicycle, and finds elbows and knees last
// because MiddleJoint needs both ends of a limb.
RiderPose PoseOn(const BicycleGeometry& g) {
    RiderPose p;
    p.hip = g.saddle + Vector3{0, 0.1f, -0.03f};
    // The grips' midpoint, with x at 0, so the lean is searched in the bicycle's middle plane
    // only.
    Vector3 grips{0, g.grip.y, g.grip.z};
    // Leans the back forward until the hands reach the grips with the elbows a little bent.
    float best = 1e9f;
    for (int deg = 0; deg <= 70; deg += 2) {
        float a = glm::radians(static_cast<float>(deg));
        Vector3 s = p.hip + Vector3{0, std::cos(a), std::sin(a)} * kSpine;
        // The wanted distance from shoulder to grips is 0.88 of the arm's 0.56, about 0.493. The
        // closest of the 2 degree steps wins, and on a tie the more upright one stays. If no angle
        // fits exactly, the nearest miss is still used.
        float miss = std::abs(glm::length(grips - s) - (kUpperArm + kForearm) * 0.88f);
        if (miss < best) {
            best = miss;
            p.shoulder = s;
        }
    }
    Vector3 up = glm::normalize(p.shoulder - p.hip);
    p.head = p.shoulder + up * 0.16f + Vector3{0, 0.06f, 0.06f};
    for (int i = 0; i < 2; ++i) {
        float side = i == 0 ? -1.0f : 1.0f;
        auto k = static_cast<std::size_t>(i);
        p.shoulders[k] = p.shoulder + Vector3{0.18f * side, -0.03f, 0};
        // grip.x is taken as the right grip's distance from the middle and mirrored for the left;
        // the hand sits 0.04 inside it.
        p.hands[k] = {(g.grip.x - 0.04f) * side, g.grip.y, g.grip.z};
        p.elbows[k] = MiddleJoint(p.shoulders[k], p.hands[k], kUpperArm, kForearm,
                                  {side * 0.6f, -0.3f, -0.5f});
        p.hips[k] = p.hip + Vector3{0.1f * side, -0.02f, 0.02f};
        // The cranks stand upright, left foot down and right foot up. A crank length of 0.17 puts
        // the feet at -0.135 and +0.205 from the bracket's height; a length of 0 leaves both level
        // and sets them wider apart.
        float pedal = (i == 0 ? -1.0f : 1.0f) * g.crankLength;
        float out = g.crankLength > 0.0f ? 0.15f : 0.2f;
        p.feet[k] = g.bracket + Vector3{out * side, pedal + 0.035f, 0};
        // Knees bend mostly forward and a little outward, while the elbows above bend out, down
        // and back.
        p.knees[k] = MiddleJoint(p.hips[k], p.feet[k], kThigh, kShin, {side * 0.1f, 0.2f, 1.0f});
    }
    return p;
}

render::Mesh RiderMesh(const RiderPose& p, const RiderColors& c) {
    MeshBuilder b;
    Limb(b, p.hip, p.shoulder, 0.15f, c.jacket);
    for (std::size_t k = 0; k < 2; ++k) {
        Limb(b, p.shoulders[k], p.elbows[k], 0.05f, c.jacket);
        Limb(b, p.elbows[k], p.hands[k], 0.045f, c.jacket);
        b.Add(MeshBuilder::Icosphere(0.05f, 1), At(p.hands[k]), kGlove);
        Limb(b, p.hips[k], p.knees[k], 0.075f, c.trousers);
        Limb(b, p.knees[k], p.feet[k], 0.06f, c.trousers);
        b.Add(MeshBuilder::Box({0.09f, 0.07f, 0.2f}), At(p.feet[k] + Vector3{0, 0.0f, 0.04f}),
              kGlove);
    }
    Tube(b, p.shoulder + Vector3{0, 0.05f, 0.02f}, p.head, 0.05f, kSkin);
    b.Add(MeshBuilder::Icosphere(0.12f, 1), At(p.head), kSkin);
    // The head and helmet sizes and the helmet's offset are repeated in RagdollBoneMesh; change
    // both together, or the head will change shape when the ragdoll replaces the live model.
    b.Add(MeshBuilder::UvSphere(0.145f, 8, 5),
          At(p.head + Vector3{0, 0.04f, -0.02f}, {0, 0, 0}, {1, 0.85f, 1.1f}), c.helmet);
    b.Add(MeshBuilder::Box({0.2f, 0.05f, 0.05f}), At(p.head + Vector3{0, 0.01f, 0.11f}), kVisor);
    return b.Build();
}

std::vector<RagdollBone> RagdollBones(const RiderPose& p) {
    Vector3 spine = glm::normalize(p.shoulder - p.hip);
    Vector3 waist = p.hip + spine * 0.16f;
    // Parents stand before their children, as BuildRiderRagdoll looks up the parent's body while
    // walking this list. Pelvis and torso meet at the waist, 0.16 up the spine from the hip. The
    // eleven masses add up to 60 kg: 31 for these three and 14.5 for each side.
    std::vector<RagdollBone> bones = {
        {"Pelvis", "", p.hip - spine * 0.06f, waist, 0.13f, 10.0f},
        {"Torso", "Pelvis", waist, p.shoulder + spine * 0.04f, 0.13f, 16.0f},
        {"Head", "Torso", p.shoulder + spine * 0.06f, p.head + spine * 0.1f, 0.12f, 5.0f},
    };
    const char* sides[2] = {"Left", "Right"};
    for (std::size_t k = 0; k < 2; ++k) {
        std::string s = sides[k];
        bones.push_back({"UpperArm" + s, "Torso", p.shoulders[k], p.elbows[k], 0.045f, 2.0f});
        bones.push_back({"LowerArm" + s, "UpperArm" + s, p.elbows[k], p.hands[k], 0.04f, 1.5f});
        bones.push_back({"UpperLeg" + s, "Pelvis", p.hips[k], p.knees[k], 0.065f, 7.0f});
        bones.push_back({"LowerLeg" + s, "UpperLeg" + s, p.knees[k], p.feet[k], 0.055f, 4.0f});
    }
    return bones;
}

render::Mesh RagdollBoneMesh(const RagdollBone& bone, const RiderColors& c) {
    const float length = glm::length(bone.to - bone.from);
    const bool trunk = bone.name == "Pelvis" || bone.name == "Torso";
    MeshBuilder mb;
    if (trunk)
        mb.Add(MeshBuilder::Capsule(bone.radius, length + 2 * bone.radius, 6, 2), At({0, 0, 0}),
               kUndyed);
    else if (bone.name == "Head") {
        // The head has fixed sizes and ignores the bone's radius and length.
        mb.Add(MeshBuilder::Icosphere(0.12f, 1), At({0, 0, 0}), kSkin);
        mb.Add(MeshBuilder::UvSphere(0.145f, 8, 5),
               At({0, 0.04f, -0.02f}, {0, 0, 0}, {1, 0.85f, 1.1f}), c.helmet);
    } else
        mb.Add(MeshBuilder::Capsule(bone.radius * 1.1f, length + 2 * bone.radius, 6, 2),
               At({0, 0, 0}), kUndyed);
    return mb.Build();
}

Color RagdollBoneTint(const RagdollBone& bone, const RiderColors& c) {
    // White leaves the head's skin and helmet vertex colours as they are.
    if (bone.name == "Head") return kUndyed;
    // rfind from position 0 tests only the start of the name, so both sides match. The pelvis is
    // not a leg here and takes the jacket's colour.
    const bool leg = bone.name.rfind("UpperLeg", 0) == 0 || bone.name.rfind("LowerLeg", 0) == 0;
    return leg ? c.trousers : c.jacket;
}

namespace {

// A bone's mesh shared by every body alive with a bone of the same name and size (and, for the
// head, helmet colour): the track being built finds those of the track it replaces still
// standing (a track is built before the previous one goes), and the bodies of one track share
// theirs. Only bodies keep the meshes alive; the cache holds none.
std::shared_ptr<render::Mesh> SharedRagdollBoneMesh(const RagdollBone& bone, const RiderColors& c) {
    using Bits = std::uint32_t;
    // Compares floats by their exact bits, so sizes that differ even slightly get separate meshes.
    auto bits = [](float v) { return std::bit_cast<Bits>(v); };
    auto colour = [&](const Color& k) {
        return std::array<Bits, 4>{bits(k.r), bits(k.g), bits(k.b), bits(k.a)};
    };
    using Key = std::tuple<std::string, Bits, Bits, std::array<Bits, 4>, std::array<Bits, 4>,
                           std::array<Bits, 4>>;
    static std::map<Key, std::weak_ptr<render::Mesh>> alive;
    // Only the head's mesh carries a colour (see RagdollBoneMesh).
    const RiderColors worn = bone.name == "Head" ? c : RiderColors{};
    Key key{bone.name,           bits(bone.radius),     bits(glm::length(bone.to - bone.from)),
            colour(worn.jacket), colour(worn.trousers), colour(worn.helmet)};
    // A new key gets an empty pointer and a dead mesh leaves an expired one; lock returns null for
    // both, so either way the mesh is built and the entry refilled.
    std::weak_ptr<render::Mesh>& entry = alive[key];
    if (auto mesh = entry.lock()) return mesh;
    auto mesh = ShareRenderOnly(RagdollBoneMesh(bone, c));
    entry = mesh;
    return mesh;
}

}  // namespace

void BuildRiderRagdoll(engine::GameObject& root, const RiderPose& pose, const RiderColors& c,
                       RagdollHierarchy hierarchy) {
    std::vector<RagdollBone> bones = RagdollBones(pose);
    std::map<std::string, physics::Rigidbody*> bodies;
    for (const RagdollBone& bone : bones) {
        Vector3 d = bone.to - bone.from;
        float length = glm::length(d);
        bool trunk = bone.name == "Pelvis" || bone.name == "Torso";
        engine::GameObject* go =
            MeshObject(bone.name, SharedRagdollBoneMesh(bone, c), root.transform());
        go->GetComponent<render::MeshRenderer>()->SetColor(RagdollBoneTint(bone, c));
        // The bone's origin is the middle of its segment, to match its centred mesh. The pose is
        // in the root's space, so this must happen while the bone still hangs directly below root.
        go->transform()->SetLocalPosition((bone.from + bone.to) * 0.5f);
        // The head stays upright because its mesh is modelled upright, not along the segment.
        if (bone.name != "Head")
            go->transform()->SetLocalRotation(Quat::FromToRotation({0, 1, 0}, d / length));
        if (hierarchy == RagdollHierarchy::Skeleton && !bone.parent.empty())
            go->transform()->SetParent(bodies[bone.parent]->transform(), true);
        // Colliders a little slimmer than the meshes, so that neighbours that are not joined
        // do not start out touching.
        if (trunk) {
            auto* box = go->AddComponent<physics::BoxCollider>();
            // As tall as the bare segment, without the mesh's round ends, so the pelvis and torso
            // boxes meet at the waist instead of overlapping along the spine.
            box->SetSize({0.26f, length, 0.2f});
        } else {
            auto* capsule = go->AddComponent<physics::CapsuleCollider>();
            capsule->SetDirection(1);
            // For a lower leg of radius 0.055 the collider's radius is 0.044, against 0.0605 for
            // the mesh. The height reaches 0.3 of the radius past each joint, where the mesh
            // reaches a full radius.
            capsule->SetRadius(bone.name == "Head" ? 0.12f : bone.radius * 0.8f);
            capsule->SetHeight(bone.name == "Head" ? 0.3f : length + bone.radius * 0.6f);
        }
        auto* body = go->AddComponent<physics::Rigidbody>();
        body->SetMass(bone.mass);
        body->SetDrag(0.05f);
        body->SetAngularDrag(0.5f);
        body->SetIsKinematic(true);
        // Thin limbs thrown at a crash would otherwise pass through the ground in one step.
        body->SetCollisionDetectionMode(physics::CollisionDetectionMode::ContinuousDynamic);
        // Stored before the pelvis leaves the loop below, since the torso and upper legs need its
        // body as their parent.
        bodies[bone.name] = body;
        if (bone.parent.empty()) continue;
        // As the head is not turned along its segment, its anchor is a fixed 0.13 below its centre
        // instead of half the length.
        physics::Rigidbody* parent = bodies[bone.parent];
        // The joint sits where the bone meets its parent: the near end of the segment.
        Vector3 anchor =
            bone.name == "Head" ? Vector3{0, -0.13f, 0} : Vector3{0, -length * 0.5f, 0};
        // Lower arms and lower legs bend about a single axis, like elbows and knees; the other
        // joined bones can swing and twist.
        bool hinge = bone.name.rfind("Lower", 0) == 0;
        if (hinge) {
            auto* j = go->AddComponent<physics::HingeJoint>();
            j->SetConnectedBody(parent);
            j->SetAnchor(anchor);
            j->SetAxis({1, 0, 0});
            j->SetUseLimits(true);
            j->SetLimits(bone.name.rfind("LowerLeg", 0) == 0 ? physics::JointLimits{-60, 70}
                                                             : physics::JointLimits{-50, 80});
        } else {
            auto* j = go->AddComponent<physics::CharacterJoint>();
            j->SetConnectedBody(parent);
            j->SetAnchor(anchor);
            // In the bone's own space y runs along its length, so twist turns the bone about
            // itself and swing tilts it away.
            j->SetAxis({0, 1, 0});
            j->SetSwingAxis({1, 0, 0});
            if (bone.name == "Torso") {
                j->SetTwistLimits(-20, 20);
                j->SetSwingLimits(30, 20);
            } else if (bone.name == "Head") {
                j->SetTwistLimits(-40, 40);
                j->SetSwingLimits(40, 30);
            } else if (bone.name.rfind("UpperArm", 0) == 0) {
                j->SetTwistLimits(-40, 40);
                j->SetSwingLimits(80, 60);
            } else {
                // Only the upper legs get here: the pelvis has no joint and the lower limbs took
                // the hinge.
                j->SetTwistLimits(-20, 20);
                j->SetSwingLimits(70, 30);
            }
        }
    }
}

}  // namespace fw::content
