#pragma once
// The rider: a live model posed on a bicycle (hips on the saddle, hands on the grips, feet on
// the pedals), and the same body as a ragdoll of eleven rigid bodies joined with limits, kept
// kinematic and hidden until a crash.
#include "content/rig/bicycle_builder.h"
#include "platform/mathf.h"

#include <array>
#include <string>

namespace fw::engine {
class GameObject;
}

namespace fw::content {

struct RiderColors {
    engine::Color jacket{0.10f, 0.60f, 0.85f, 1.0f};
    engine::Color trousers{0.16f, 0.18f, 0.26f, 1.0f};
    engine::Color helmet{1.0f, 0.82f, 0.10f, 1.0f};
};

// Joint positions of a rider sitting on a bicycle, in the bicycle's space (metres). Index 0 is
// the left side (-x), 1 the right.
struct RiderPose {
    engine::Vector3 hip{0.0f};
    engine::Vector3 shoulder{0.0f};
    engine::Vector3 head{0.0f};
    std::array<engine::Vector3, 2> shoulders{};
    std::array<engine::Vector3, 2> elbows{};
    std::array<engine::Vector3, 2> hands{};
    std::array<engine::Vector3, 2> hips{};
    std::array<engine::Vector3, 2> knees{};
    std::array<engine::Vector3, 2> feet{};
};

RiderPose PoseOn(const BicycleGeometry& bicycle);

// The live rider as one mesh.
render::Mesh RiderMesh(const RiderPose& pose, const RiderColors& colors = {});

// One ragdoll bone: its name, the body it hangs from (empty for the pelvis) and its segment.
struct RagdollBone {
    std::string name;
    std::string parent;
    engine::Vector3 from{0.0f};  // in the bicycle's space, metres
    engine::Vector3 to{0.0f};
    float radius = 0.05f;  // metres
    float mass = 1.0f;     // kg
};
std::vector<RagdollBone> RagdollBones(const RiderPose& pose);

// The mesh of one ragdoll bone, in the bone's own space (its segment along +y, centred). A bone
// of one colour is built white and takes the outfit's colour as its renderer's tint
// (RagdollBoneTint), so the bodies of every outfit share its mesh and are drawn together; the
// head, skin under a helmet, carries the outfit's helmet colour in its vertices.
render::Mesh RagdollBoneMesh(const RagdollBone& bone, const RiderColors& colors = {});
// The renderer tint that dresses the bone's mesh in the outfit (white for the head).
engine::Color RagdollBoneTint(const RagdollBone& bone, const RiderColors& colors = {});

// How the bones of a ragdoll hang: all side by side below its root (Flat), or each below the
// bone it is joined to, the pelvis at the top (Skeleton), so that placing the pelvis places the
// whole body.
enum class RagdollHierarchy { Flat, Skeleton };

// Fills root with the ragdoll: one object per bone carrying a kinematic rigidbody, a collider,
// its mesh and (except the pelvis) a joint to its parent bone. "Torso" is the body that gets
// the push at a crash. Root stays active; callers hide it until needed.
void BuildRiderRagdoll(engine::GameObject& root, const RiderPose& pose,
                       const RiderColors& colors = {},
                       RagdollHierarchy hierarchy = RagdollHierarchy::Flat);

}  // namespace fw::content
