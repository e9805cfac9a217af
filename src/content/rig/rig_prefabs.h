#pragma once
// The rig's templates: a bicycle per type with its rider, the rider alone, the ragdoll, the
// falling bicycle, and the confetti, snow and speed-line effects.
#include "content/rig/cycle_id.h"

#include <string>

namespace fw::engine {
class GameObject;
}

namespace fw::content {

// "Bicycle/" + the type's name.
std::string BicyclePrefabName(CycleId id);

inline constexpr const char* kRiderPrefab = "Rider";
inline constexpr const char* kRiderRagdollPrefab = "RiderRagdoll";
inline constexpr const char* kFallingBicyclePrefab = "FallingBicycle";
inline constexpr const char* kConfettiPrefab = "Confetti";
inline constexpr const char* kSnowPrefab = "Snow";
inline constexpr const char* kSpeedLinesPrefab = "SpeedLines";

// A whole rig for one type: a kinematic rigidbody on the root, the bicycle (see BuildBicycle),
// "RiderAlive" (the live rider), and, inactive until a crash, "RiderRagdoll" (kinematic bones)
// and "FallingBicycle".
void BuildBicycleRig(engine::GameObject& root, CycleId id);
// The bicycle as one simulated body with gravity and a box collider round it.
void BuildFallingBicycle(engine::GameObject& root, CycleId id);
// Particle effects. Confetti bursts once when played; snow and speed lines run continuously.
void BuildConfetti(engine::GameObject& root);
void BuildSnow(engine::GameObject& root);
void BuildSpeedLines(engine::GameObject& root);

void RegisterRigPrefabs();

}  // namespace fw::content
