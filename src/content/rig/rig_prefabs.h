#pragma once
// The rig's templates: a bicycle per type with its rider, the rider alone, the ragdoll, the
// falling bicycle, and the confetti, snow and speed-line effects.
#include "contracts/game/cycle_id.h"
#include "contracts/game/layers_and_tags.h"
#include "contracts/game/prefab_names.h"

#include <span>
#include <string>

namespace fw::engine {
class GameObject;
}

namespace fw::content {

// "Bicycle/" + the type's name; a display rig (RigRole::Display).
std::string BicyclePrefabName(CycleId id);

// What a bicycle rig is built for. A player rig poses itself from the ride, plays the crash and
// the flashing and turns its pedals and rider with the ride; a display rig (lobby previews,
// showcases) only shows the bicycle and reports rivals and wrecks entering its trigger volume.
enum class RigRole { Player, Display };

// A whole rig for one type, filled into root:
//
//   root              Bicycle (type, role, wheel radii, handlebar, parts found by the markers),
//                     kinematic speculative Rigidbody, trigger BoxCollider round bicycle and
//                     rider (the ContactWithEnemy volume); layer RideLayers::kRig
//     "AliveParts"    PlayerBicycleAliveComponents: the bicycle of BuildBicycle, shown while
//                     alive: "Frame" (with a disabled convex MeshCollider), "Handlebar" (with
//                     "FrontWheel" and "FrontWheelSensor": FrontWheel and a trigger sphere),
//                     "RearWheel", "Crank" (PedalRotator on player rigs; "LeftPedal",
//                     "RightPedal"); every part a BicycleFlashElement
//     "Center"        PlayerBicyleCenter
//     "RiderAlive"    PlayerBicyleBodyAlive, BicycleFlashElement, PlayerCharacterRotator on
//                     player rigs; with "LeaderCrown" (PlayerBicycleLeaderCrown), inactive
//     "RiderRagdoll"  inactive; PlayerBicyleDieBody and PlayerBicyleRagdollRigs, its "Pelvis"
//                     PlayerBicyleDeformationRoot, its "Torso" PlayerBicyleSpineRigidbody; the
//                     bones are simulated on player rigs (they fly when shown) and kinematic on
//                     display rigs; layer RideLayers::kWreck
//     "FallingBicycle" inactive; PlayerBicyleVehicleDie; layer RideLayers::kWreck
//
// The root keeps its local pose; callers place it (and parent it below the rider first for a
// player rig, so that the rig finds its rider and ride sphere when enabled).
void BuildBicycleRig(engine::GameObject& root, CycleId id, RigRole role = RigRole::Player);
// Makes the shared meshes of these types' rigs (bicycle parts, seated rider) side by side, ahead
// of building the rigs: the first track of a run builds every type's rig at once.
void PrepareRigMeshes(std::span<const CycleId> ids);
// The bicycle as one simulated body with gravity and a box collider round it.
void BuildFallingBicycle(engine::GameObject& root, CycleId id);
// Particle effects. Confetti bursts once when played; snow and speed lines run continuously.
void BuildConfetti(engine::GameObject& root);
void BuildSnow(engine::GameObject& root);
void BuildSpeedLines(engine::GameObject& root);

void RegisterRigPrefabs();

}  // namespace fw::content
